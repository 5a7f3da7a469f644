#!/bin/sh
# Puts the TrueType fonts the styles ask for by name into a style's image
# folder, as links to the free DejaVu faces from fonts-dejavu-core and
# fonts-dejavu-extra (the condensed ones). A font the folder already has is
# kept. Usage: style-fonts.sh <image folder>
set -e
if [ $# -ne 1 ] || [ ! -d "$1" ]; then
  echo "usage: $0 <existing image folder>" >&2
  exit 2
fi
DIR="$1"
FACES=/usr/share/fonts/truetype/dejavu
link() {
  if [ ! -e "$DIR/$1" ]; then
    ln -s "$FACES/$2" "$DIR/$1"
  fi
}
link AppFont.ttf DejaVuSans.ttf
link AppFontNoBld.ttf DejaVuSans.ttf
link AppFontBold.ttf DejaVuSans-Bold.ttf
link AppFontSlim.ttf DejaVuSansCondensed.ttf
link BalanceFont.ttf DejaVuSans-Bold.ttf
link NumbersHistoryFont.ttf DejaVuSans-Bold.ttf
link GameStatusFont.ttf DejaVuSans.ttf
link PlayChipFont.ttf DejaVuSansCondensed-Bold.ttf
link BoardChipsFont.ttf DejaVuSansCondensed-Bold.ttf
