/*
 * Builds the words of the help: four slides for a board style, a language and a wheel with or
 * without 00, and the list of keys those slides name. Texts are rows of three translations, and
 * Column picks the one to read. HelpOf calls the style's own function, which fills a StyleHelp
 * from shared rows, rows of its own and rows that With completes with the style's captions.
 * HelpSlides strips the key marks and adds the payouts; NamedKeys reads the same StyleHelp with
 * its marks still in place, so the keys reported are those the pages mention.
 */
#include "HelpTexts.h"

#include <array>
#include <set>

#include "calclient/TRouletteStake.h"

namespace styleart {

namespace {

// One text in the help's languages, in the order of HelpLanguages().
using Tr = std::array<const char*, 3>;

// The language codes callers pass in. Column maps them to a position in a Tr and HelpLanguages
// lists them in that same order, so a new language needs a code, a column in every row and a place
// in both functions.
constexpr int kEnglish = 11;
constexpr int kGerman = 12;
constexpr int kRomanian = 22;

// Any code other than German or Romanian reads the English column, so an unknown language still
// gets complete pages and the index stays within 0 to 2.
int Column(int language)
{
    return language == kGerman ? 1 : language == kRomanian ? 2 : 0;
}

// ---- Shared by every style

const Tr kHowToPlay{"HOW TO PLAY", "SO WIRD GESPIELT", "CUM SE JOACĂ"};
// Titles the second slide in every style; its lines come from the multiplier table, not from a
// StyleHelp.
const Tr kPayouts{"PAYOUTS", "AUSZAHLUNGEN", "CÂȘTIGURI"};
// Titles the fourth slide in every style.
const Tr kButtons{"BUTTONS", "TASTEN", "BUTOANE"};
// The third slide's title is the one title that varies by style: this one, kAnnounced for Zelk or
// kDeck for Fyo.
const Tr kRacetrack{"RACETRACK BETS", "KESSELANSAGEN", "PARIURI PE PISTĂ"};
const Tr kAnnounced{"BETS ON THE WHEEL", "ANSAGEN AM KESSEL", "PARIURI PE ROATĂ"};
const Tr kDeck{"THE BUTTON DECK", "DAS TASTENFELD", "TASTATURA"};

// Used by every style, so a change of wording here shows on all the first slides.
const Tr kRoundOpen{"Bets are taken while the round is open; the last bets are called before it closes.",
                    "Einsätze gelten, solange die Runde offen ist; vor dem Schluss kommen die letzten Einsätze.",
                    "Pariurile se primesc cât runda este deschisă; ultimele pariuri se anunță înainte de închidere."};
// For styles that do not say where the win number appears. Zelk, Fyo and Naro use a line of their
// own that names the place.
const Tr kBallFallen{"When the ball has fallen the win number shows and every winning bet is paid.",
                     "Ist die Kugel gefallen, erscheint die Gewinnzahl und jeder Gewinn wird gutgeschrieben.",
                     "Când bila s-a oprit apare numărul câștigător și fiecare pariu câștigător este plătit."};
// Appended straight after the payout figure, hence the leading space: 35 becomes "35 to 1".
const Tr kToOne{" to 1", " zu 1", " la 1"};

// The bets a table takes, by bet style.
const std::array<Tr, BET_STYLE_COUNT> kBetNames{{
    {"", "", ""},
    {"Straight up (one number)", "Plein (eine Zahl)", "Plin (un număr)"},
    {"Split (two numbers)", "Cheval (zwei Zahlen)", "Cal (două numere)"},
    {"Trio (three numbers)", "Transversale (drei Zahlen)", "Transversală (trei numere)"},
    {"Corner (four numbers)", "Carré (vier Zahlen)", "Careu (patru numere)"},
    {"Five numbers (0, 00, 1, 2, 3)", "Fünf Zahlen (0, 00, 1, 2, 3)", "Cinci numere (0, 00, 1, 2, 3)"},
    {"Six numbers (two rows)", "Sechs Zahlen (zwei Reihen)", "Șase numere (două rânduri)"},
    {"Column (2 to 1)", "Kolonne (2 zu 1)", "Coloană (2 la 1)"},
    {"Dozen (1st 12, 2nd 12, 3rd 12)", "Dutzend (1st 12, 2nd 12, 3rd 12)", "Duzină (1st 12, 2nd 12, 3rd 12)"},
    {"Red / Black", "Rot / Schwarz", "Roșu / Negru"},
    {"Odd / Even", "Ungerade / Gerade", "Impar / Par"},
    {"1-18 / 19-36", "1-18 / 19-36", "1-18 / 19-36"},
}};

// The wheel's series, with the caption the style gives each ("{}").
const Tr kZeroGame{"{}: the 7 numbers closest to zero on the wheel.",
                   "{}: die 7 Zahlen neben der Null auf dem Kessel.",
                   "{}: cele 7 numere cele mai apropiate de zero pe roată."};
// This series, the small one and the orphans cover the wheel without 00 once: 17 + 12 + 8 = 37
// numbers. The zero game's 7 numbers lie inside this series, so they are not added to that sum.
const Tr kBigSeries{"{}: the 17 numbers from 22 to 25 on the wheel, zero among them.",
                    "{}: die 17 Zahlen von 22 bis 25 auf dem Kessel, mit der Null.",
                    "{}: cele 17 numere de la 22 la 25 pe roată, cu zero între ele."};
// Like the other series rows it holds "{}" once in each language; With puts the style's caption
// there, marks included.
const Tr kSmallSeries{"{}: the 12 numbers from 27 to 33 on the wheel, opposite zero.",
                      "{}: die 12 Zahlen von 27 bis 33, der Null gegenüber.",
                      "{}: cele 12 numere de la 27 la 33 pe roată, opuse lui zero."};
const Tr kOrphans{"{}: the 8 numbers that belong to neither series.",
                  "{}: die 8 Zahlen, die zu keiner Serie gehören.",
                  "{}: cele 8 numere care nu aparțin niciunei serii."};
// The rows for the wheel with 00. Their counts differ from the ones above: 13 + 13 + 12 = 38
// numbers, so the two sets must not be mixed.
const Tr kTwinBig{"{}: the 13 numbers around 00 on the wheel.", "{}: die 13 Zahlen um die 00 auf dem Kessel.",
                  "{}: cele 13 numere din jurul lui 00 pe roată."};
const Tr kTwinSmall{"{}: the 13 numbers around 0 on the wheel.", "{}: die 13 Zahlen um die 0 auf dem Kessel.",
                    "{}: cele 13 numere din jurul lui 0 pe roată."};
// Reached through AddSeries when a style has a zero key on the wheel with 00 as well, which here
// is Zelk.
const Tr kTwinZero{"{}: the 7 numbers closest to 00 on the wheel.", "{}: die 7 Zahlen neben der 00 auf dem Kessel.",
                   "{}: cele 7 numere cele mai apropiate de 00 pe roată."};
// Naro2 takes this row directly and other styles through AddSeries. Udn replaces it with a line
// about its two orphan keys.
const Tr kTwinOrphans{"{}: the 12 numbers that belong to neither series.",
                      "{}: die 12 Zahlen, die zu keiner Serie gehören.",
                      "{}: cele 12 numere care nu aparțin niciunei serii."};
// The captions for this bet differ widely: [CROWN], [MAX] in Naro and [MAX BET] in Zelk all lead
// to this one explanation. Fyo and Perux do not show it, and Korva shows it on the wheel with 00
// alone.
const Tr kCrown{"{}: a chip on every split and corner around the last touched number.",
                "{}: je ein Jeton auf jedes Cheval und Carré um die zuletzt berührte Zahl.",
                "{}: câte un jeton pe fiecare cal și careu din jurul ultimului număr atins."};
// Used by every style. The caption may carry a place after its mark, such as "[neighbours] (bottom
// left)", and the colon then follows the place.
const Tr kNeighbours{"{}: the last touched number with its neighbours on the wheel.",
                     "{}: die zuletzt berührte Zahl mit ihren Nachbarn auf dem Kessel.",
                     "{}: ultimul număr atins, cu vecinii lui de pe roată."};
// Used by the styles whose help names a start key: Udn, Naro, Naro2, Perux and Trivexa.
const Tr kStartNext{"{}: starts the next round when the table waits for the player.",
                    "{}: startet die nächste Runde, wenn der Tisch auf den Spieler wartet.",
                    "{}: pornește runda următoare când masa așteaptă jucătorul."};

// Lines several styles share.
const Tr kCreditTopRight{"Insert a bill or a ticket: the credit shows at the top right, with [BET] and [WIN].",
         "Geldschein oder Ticket einführen: das Guthaben steht oben rechts, mit [SATZ] und [GEWINN].",
         "Introduceți o bancnotă sau un tichet: creditul apare sus în dreapta, cu [PARIU] și [CASTIG]."};
// The caption opens the sentence in all three languages, so it can be put in without regard to
// word order.
const Tr kCashOutTopRight{"{} at the top right pays the credit out, after a question.",
         "{} oben rechts zahlt das Guthaben nach einer Frage aus.",
         "{} sus în dreapta plătește creditul, după o întrebare."};
// Ends in a colon and introduces the series lines, so it has to stand directly before them in a
// style's list.
const Tr kSeriesBottomLeft{"The buttons at the bottom left bet the wheel's series with the chip:",
         "Die Tasten unten links setzen die Serien des Kessels mit dem Jeton:",
         "Butoanele din stânga jos pariază seriile roții cu jetonul:"};
// Complete as it stands, without "{}": it fits the styles whose key reads exactly [Lock],
// [Sperren] or [Blocare]. A style that writes its key differently needs its own row, because
// NamedKeys reports the caption letter for letter.
const Tr kLockPause{"[Lock]: locks the station for a pause; an attendant unlocks it.",
         "[Sperren]: sperrt den Platz für eine Pause; das Personal entsperrt ihn.",
         "[Blocare]: blochează locul pentru o pauză; personalul îl deblochează."};
// Names no key in marks, so it adds text to the page but nothing to NamedKeys.
const Tr kGreyChip{"Touch a chip at the bottom right, then touch the table; the grey chip takes chips off.",
         "Einen Jeton unten rechts wählen, dann den Tisch berühren; der graue Jeton nimmt Jetons weg.",
         "Atingeți un jeton jos în dreapta, apoi masa; jetonul gri ridică jetoanele."};
// For a key that hides and shows the figures. Trivexa's key of the same English name switches
// between credits and money and has a separate line there.
const Tr kShowCredits{"[SHOW CREDITS]: hides the balance figures; touched again, shows them.",
         "[GUTHABEN ZEIGEN]: blendet die Guthabenzahlen aus; nochmals berührt, zeigt sie wieder.",
         "[ARATĂ CREDITE]: ascunde cifrele soldului; atins din nou, le arată."};

// ---- One style's help: the lines of its slides besides the payouts.
struct StyleHelp {
    // Chosen by the style's function, since the third slide is about a racetrack, a wheel or a
    // button deck depending on the style.
    Tr third;  // the third slide's title
    // The lines of the first, third and fourth slides, in the order they are shown and with their
    // key marks. LayOutHelp uses one text size for the whole set, found from the slide with the
    // most lines and from the longest line, so one long addition here can shrink the text on every
    // page of that language.
    std::vector<Tr> play, bets, buttons;
};

// A line with the caption put in for "{}".
std::string Put(const char* text, const char* caption)
{
    // Works on a copy; the shared row keeps its "{}" for the next style.
    std::string line = text;
    const size_t at = line.find("{}");
    // A text without "{}" comes back unchanged. Without this test replace would be given npos as
    // its position and throw. Just the first "{}" is filled.
    if (at != std::string::npos)
        line.replace(at, 2, caption);
    return line;
}

// A series line with the style's own caption in each language.
Tr With(const Tr& line, const Tr& caption)
{
    // Kept alive for the process, each line once: a set's texts stay where
    // they are however often the help is asked for.
    static std::set<std::string> kept;
    // A Tr holds bare pointers, so the joined strings need an owner that outlives it. The set's
    // nodes stay put when others are inserted, and inserting an equal text returns the one already
    // there, so the pointers handed out earlier remain good.
    Tr out{};
    // Column by column, row and caption in the same language: kCrown with "[CROWN]", "[KRONE]",
    // "[COROANA]" gives "[CROWN]: a chip on every split ..." in the first column and "[KRONE]: je
    // ein Jeton ..." in the second. All three captions must be non-null.
    for (size_t k = 0; k < line.size(); ++k)
        out[k] = kept.insert(Put(line[k], caption[k])).first->c_str();
    return out;
}

// The wheel's series with the style's captions (a style without a zero game
// button passes no caption for it).
void AddSeries(std::vector<Tr>& lines, bool twin, const Tr& zero, const Tr& big, const Tr& small, const Tr& orphans)
{
    // An empty Tr{} holds three null pointers, and the first one alone decides. An empty string
    // would not count as missing and would give a line starting with a colon. The other three
    // captions are not tested, so they have to be filled in.
    if (zero[0] != nullptr)
        lines.push_back(With(twin ? kTwinZero : kZeroGame, zero));
    // The order is fixed: zero game if there is one, big, small, orphans. On the wheel with 00 the
    // caption passed as big goes with the numbers around 00 and the one passed as small with those
    // around 0.
    lines.insert(lines.end(), {With(twin ? kTwinBig : kBigSeries, big), With(twin ? kTwinSmall : kSmallSeries, small),
                               With(twin ? kTwinOrphans : kOrphans, orphans)});
}

// Also the help for any style that HelpOf has no case for. The wheel changes the bets slide alone;
// the first and last slides are the same with and without 00.
StyleHelp Korva(bool twin)
{
    StyleHelp h;
    h.third = kRacetrack;
    // The order follows a round: credit, chips, betting, the result, repeating and cashing out.
    // NamedKeys returns its keys in this order too.
    h.play = {
        kCreditTopRight,
        {"Touch a chip at the bottom right, then touch the table to place it; the grey chip takes chips off.",
         "Einen Jeton unten rechts wählen, dann den Tisch berühren; der graue Jeton nimmt Jetons weg.",
         "Atingeți un jeton jos în dreapta, apoi masa; jetonul gri ridică jetoanele."},
        {"[TRACK LAYOUT] at the left shows the racetrack; [TABLE LAYOUT] brings the table back.",
         "[KESSEL] links zeigt die Kesselansagen; [TABLEAU] bringt den Tisch zurück.",
         "[VEDERE PISTĂ] din stânga arată pista; [VEDERE MASĂ] aduce masa înapoi."},
        kRoundOpen,
        kBallFallen,
        {"[REPEAT] at the right places the last round's bets again; [DOUBLE] doubles them; [UNDO] takes back the last chip.",
         "[NOCHMAL] rechts setzt die Einsätze der letzten Runde neu; [DOPPELN] verdoppelt; [ZURÜCK] nimmt den letzten Jeton.",
         "[REPETĂ] din dreapta pune din nou pariurile rundei trecute; [DUBLU] le dublează; [ANULARE] ia ultimul jeton."},
        {"[CASH OUT] at the top right pays the credit out by a ticket, after a question.",
         "[AUSZAHLEN] oben rechts zahlt das Guthaben nach einer Frage mit einem Ticket aus.",
         "[RETRAGERE] sus în dreapta plătește creditul printr-un tichet, după o întrebare."},
    };
    // Captions for both wheels stand together here and the branch below picks from them. [ORPHANS]
    // serves both, [BIG SERIES] and [SERIE 5/8] the wheel without 00, and the double and single
    // zero games the wheel with it.
    const Tr zero{"[ZERO GAME]", "[ZERO SPIEL]", "[JOC ZERO]"}, big{"[BIG SERIES]", "[GROßE SERIE]", "[SERIA MARE]"},
        small{"[SERIE 5/8]", "[SERIE 5/8]", "[SERIA 5/8]"}, orphans{"[ORPHANS]", "[ORPHELINS]", "[ORFELINE]"},
        twinBig{"[DOUBLE ZERO GAME]", "[DOPPELNULL SPIEL]", "[JOC DUBLU ZERO]"},
        twinSmall{"[SINGLE ZERO GAME]", "[NULL SPIEL]", "[JOC ZERO SIMPLU]"}, crown{"[CROWN]", "[KRONE]", "[COROANA]"};
    // The introduction to the series; it must stay first, since the branches below append to the
    // list.
    h.bets = {
        {"The buttons under the table bet the wheel's series with the chip:",
         "Die Tasten unter dem Tisch setzen die Serien des Kessels mit dem Jeton:",
         "Butoanele de sub masă pariază seriile roții cu jetonul ales:"},
    };
    // With 00 there is no zero game line but a crown line is added, without 00 it is the other way
    // round. Either way four lines follow the introduction.
    if (twin) {
        AddSeries(h.bets, true, {}, twinBig, twinSmall, orphans);
        h.bets.push_back(With(kCrown, crown));
    } else {
        AddSeries(h.bets, false, zero, big, small, orphans);
    }
    // Appended after the branch so that both wheels get these lines, which brings the slide to
    // eight lines in either case. The mark pairs in "[+0] to [+4]" name two keys, and NamedKeys
    // reports just those two, not the ones between.
    h.bets.insert(h.bets.end(),
                  {{"On the racetrack a touch bets a number with its neighbours; [+0] to [+4] set how many.",
                    "Im Kessel setzt eine Berührung eine Zahl mit Nachbarn; [+0] bis [+4] bestimmen wie viele.",
                    "Pe pistă o atingere pariază un număr cu vecinii; [+0] până la [+4] aleg câți."},
                   With(kNeighbours, {"[NEIGHBOUR BET]", "[NACHBARN]", "[VECINI]"}),
                   {"[LEFT REDS], [LEFT BLACKS], [RIGHT REDS], [RIGHT BLACKS]: the red or black numbers of a wheel half.",
                    "[ROTE LINKS], [SCHWARZE LINKS], [ROTE RECHTS], [SCHWARZE RECHTS]: Rot oder Schwarz einer Kesselhälfte.",
                    "[ROȘII STÂNGA], [NEGRE STÂNGA], [ROȘII DREAPTA], [NEGRE DREAPTA]: roșiile sau negrele unei jumătăți."}});
    // These lines mix marked keys with things that have no caption, such as the loudspeaker or the
    // language's name. The latter are described in plain words and so do not reach NamedKeys.
    h.buttons = {
        {"[INFO]: the statistics of the last games (hot and cold numbers).",
         "[INFO]: die Statistik der letzten Spiele (heiße und kalte Zahlen).",
         "[INFO]: statistica ultimelor jocuri (numere calde și reci)."},
        {"[LAST GAME]: the last round played here, with its bets and win.",
         "[LETZTES SPIEL]: die letzte hier gespielte Runde mit Einsätzen und Gewinn.",
         "[ULTIMUL JOC]: ultima rundă jucată aici, cu pariurile și câștigul ei."},
        {"[LOCK]: locks the station for a pause (touch it twice); an attendant unlocks it.",
         "[SPERREN]: sperrt den Platz für eine Pause (zweimal berühren); das Personal entsperrt ihn.",
         "[BLOCARE]: blochează locul pentru o pauză (atingeți de două ori); personalul îl deblochează."},
        kShowCredits,
        {"The language's name at the top left: the next language; the loudspeaker: sound on or off.",
         "Der Name der Sprache oben links: die nächste Sprache; der Lautsprecher: Ton an oder aus.",
         "Numele limbii sus în stânga: limba următoare; difuzorul: sunet pornit sau oprit."},
        {"[PRESETS]: bets of a pattern in one touch; [PAINT] or [DRAG&DROP]: how a touch places chips.",
         "[VORGABEN]: Einsätze nach Muster mit einer Berührung; [MALEN] oder [ZIEHEN]: wie Jetons gesetzt werden.",
         "[PRESETĂRI]: pariuri după model dintr-o atingere; [PICTEAZĂ] sau [TRAGE&PLASEAZĂ]: cum se pun jetoanele."},
        {"[HIDE CHIPS]: the chips on the table see-through; [SHOW WINS]: what each number would pay.",
         "[CHIPS AUSBLENDEN]: Jetons durchsichtig; [GEWINNE ZEIGEN]: was jede Zahl auszahlen würde.",
         "[ASCUNDE JETOANE]: jetoanele transparente; [ARATĂ CÂȘTIGURI]: cât ar plăti fiecare număr."},
        {"[HELP]: these pages.", "[HILFE]: diese Seiten.", "[AJUTOR]: aceste pagini."},
    };
    return h;
}

// Differs from the racetrack styles in its third slide, which explains a wheel shown under the
// table that takes the bets itself.
StyleHelp Zelk(bool twin)
{
    StyleHelp h;
    h.third = kAnnounced;
    // The chip that removes chips is white in this style and the balance stands at the bottom
    // left, so the shared rows for the grey chip and the credit do not apply.
    h.play = {
        {"Insert a bill or a ticket: the balance shows at the bottom left.",
         "Geldschein oder Ticket einführen: das Guthaben steht unten links.",
         "Introduceți o bancnotă sau un tichet: soldul apare jos în stânga."},
        {"Touch a chip at the bottom right, then touch the table; the white chip takes chips off.",
         "Einen Jeton unten rechts wählen, dann den Tisch berühren; der weiße Jeton nimmt Jetons weg.",
         "Atingeți un jeton jos în dreapta, apoi masa; jetonul alb ridică jetoanele."},
        {"The two bars under the table run while bets are taken.",
         "Die zwei Balken unter dem Tisch laufen, solange Einsätze gelten.",
         "Cele două bare de sub masă curg cât se primesc pariuri."},
        kRoundOpen,
        {"The win number lights on the wheel and shows in its middle; the top bar keeps the last ones.",
         "Die Gewinnzahl leuchtet im Kessel und steht in seiner Mitte; die Leiste oben zeigt die letzten.",
         "Numărul câștigător se aprinde pe roată și apare în mijloc; bara de sus le arată pe ultimele."},
        // The keys carry their English words in every language.
        With(kCashOutTopRight, {"[CASH OUT]", "[CASH OUT]", "[CASH OUT]"}),
    };
    // The same word three times is deliberate data, not a missing translation: With reads one
    // caption per column, and a null in any of them would break it.
    const Tr zero{"[ZERO]", "[ZERO]", "[ZERO]"}, voisins{"[VOISINS]", "[VOISINS]", "[VOISINS]"},
        tiers{"[TIERS]", "[TIERS]", "[TIERS]"}, orphelins{"[ORPHELINS]", "[ORPHELINS]", "[ORPHELINS]"};
    // Refers to touching the wheel itself; the captions in the lines after it are the names of its
    // series.
    h.bets = {
        {"The wheel under the table: touch a series on it to bet it with the chip.",
         "Der Kessel unter dem Tisch: eine Serie darauf berühren setzt sie mit dem Jeton.",
         "Roata de sub masă: atingeți o serie de pe ea ca s-o pariați cu jetonul."},
    };
    // The zero caption is passed for both wheels. Without 00 it goes with the 7 numbers closest to
    // zero, with 00 with the 7 closest to 00, so this slide has four series lines in either case.
    AddSeries(h.bets, twin, zero, voisins, tiers, orphelins);
    // The key [MAX BET] gets the crown's explanation: a chip on every split and corner around the
    // last touched number.
    h.bets.insert(h.bets.end(), {With(kNeighbours, {"[NEIGHBOURS]", "[NEIGHBOURS]", "[NEIGHBOURS]"}),
                                 With(kCrown, {"[MAX BET]", "[MAX BET]", "[MAX BET]"})});
    // The places in parentheses lie outside the marks, so "[REPEAT] (right)" is shown in full on
    // the page while NamedKeys reports just REPEAT. In "[? HELP]" the question mark is part of the
    // caption.
    h.buttons = {
        {"[REPEAT] (right): the last round's bets again.", "[REPEAT] (rechts): die Einsätze der letzten Runde.",
         "[REPEAT] (dreapta): pariurile rundei trecute din nou."},
        {"[CLEAR] (left): every bet off the table.", "[CLEAR] (links): alle Einsätze vom Tisch.",
         "[CLEAR] (stânga): toate pariurile de pe masă."},
        {"[MEMORY]: keeps the bets on the table, or places the kept ones again.",
         "[MEMORY]: merkt sich die Einsätze oder setzt die gemerkten wieder.",
         "[MEMORY]: păstrează pariurile de pe masă sau le pune din nou."},
        {"The padlock (left): locks the station for a pause; an attendant unlocks it.",
         "Das Schloss (links): sperrt den Platz für eine Pause; das Personal entsperrt ihn.",
         "Lacătul (stânga): blochează locul pentru o pauză; personalul îl deblochează."},
        {"The language's name (left): the next language.", "Der Name der Sprache (links): die nächste Sprache.",
         "Numele limbii (stânga): limba următoare."},
        {"The balance list: a touch shows the balance in credits or in money.",
         "Die Guthabenliste: eine Berührung zeigt Kredite oder Geld.",
         "Lista soldului: o atingere arată soldul în credite sau în bani."},
        {"[? HELP] (top left): these pages.", "[? HELP] (oben links): diese Seiten.",
         "[? HELP] (sus în stânga): aceste pagini."},
    };
    return h;
}

// Takes no wheel argument: its bets slide is the same whether or not the caller asks for 00.
StyleHelp Fyo()
{
    StyleHelp h;
    h.third = kDeck;
    // Here both kinds of mark appear side by side: [CREDIT], [CHIP], [WIN] and [BET] are fields on
    // the screen, <CASHOUT> is a key of the deck. NamedKeys tells them apart by the mark, so using
    // the wrong one would move a key from one to the other.
    h.play = {
        {"Insert a bill or a ticket: the credit shows in [CREDIT] at the bottom left.",
         "Geldschein oder Ticket einführen: das Guthaben steht unter [CREDIT] unten links.",
         "Introduceți o bancnotă sau un tichet: creditul apare la [CREDIT] jos în stânga."},
        {"Touch the table where you want to bet: a chip of the value in [CHIP] goes there.",
         "Den Tisch dort berühren, wo gesetzt wird: ein Jeton vom Wert unter [CHIP] kommt hin.",
         "Atingeți masa unde vreți să pariați: acolo merge un jeton cu valoarea de la [CHIP]."},
        {"The bar at the bottom runs while bets are taken.", "Der Balken unten läuft, solange Einsätze gelten.",
         "Bara de jos curge cât se primesc pariuri."},
        kRoundOpen,
        {"The win number shows at the left under the table; the bar beside it keeps the last ones.",
         "Die Gewinnzahl steht links unter dem Tisch; die Leiste daneben zeigt die letzten.",
         "Numărul câștigător apare în stânga sub masă; bara de lângă el le arată pe ultimele."},
        {"[WIN] shows the round's win, [BET] the bets on the table.",
         "[WIN] zeigt den Gewinn der Runde, [BET] die Einsätze auf dem Tisch.",
         "[WIN] arată câștigul rundei, [BET] pariurile de pe masă."},
        {"<CASHOUT> on the deck pays the credit out, after a question.",
         "<AUSZAHLEN> auf dem Tastenfeld zahlt das Guthaben nach einer Frage aus.",
         "<RETRAGERE> de pe tastatură plătește creditul, după o întrebare."},
    };
    // <CHIP> and <BET> on the deck are different things from the fields [CHIP] and [BET] on the
    // first slide, although the words match; the marks are what separates them.
    h.bets = {
        {"The buttons of the deck in front of the screen:", "Die Tasten des Tastenfelds vor dem Bildschirm:",
         "Butoanele tastaturii din fața ecranului:"},
        {"<CHIP>: the next chip value. <BET>: one more chip on the last touched spot.",
         "<JETON>: der nächste Jetonwert. <SETZEN>: ein Jeton mehr auf den zuletzt berührten Platz.",
         "<JETON>: valoarea următoare. <PARIU>: încă un jeton pe ultimul loc atins."},
    };
    // The empty first caption leaves out the zero game line, since this style has no key for it.
    // Three series lines remain.
    AddSeries(h.bets, false, {}, {"<BIG SERIES>", "<GROSSE SERIE>", "<SERIA MARE>"},
              {"<SERIES 5/8>", "<SERIE 5/8>", "<SERIA 5/8>"}, {"<ORPHANS>", "<ORPHELINS>", "<ORFELINE>"});
    // One line may explain two keys; both then carry the same whole line as their text in
    // NamedKeys.
    h.bets.insert(h.bets.end(), {
        With(kNeighbours, {"<NEIGHBOURS>", "<NACHBARN>", "<VECINI>"}),
        {"<REPEAT>: the last round's bets again. <CLEAR>: every bet off the table.",
         "<WIEDERHOLEN>: die Einsätze der letzten Runde. <LÖSCHEN>: alle Einsätze vom Tisch.",
         "<REPETĂ>: pariurile rundei trecute. <ȘTERGE>: toate pariurile de pe masă."},
    });
    // Two deck keys have a second task while the help is open: the 5/8 series key leafs forward
    // and the orphans key back. Their captions must match those on the bets slide in every
    // language, or the player would look for another key.
    h.buttons = {
        {"<LANGUAGE>: the next language.", "<SPRACHE>: die nächste Sprache.", "<LIMBA>: limba următoare."},
        {"<HELP>: these pages; <HELP> or <CLEAR> closes them.",
         "<HILFE>: diese Seiten; <HILFE> oder <LÖSCHEN> schließt sie.",
         "<AJUTOR>: aceste pagini; <AJUTOR> sau <ȘTERGE> le închide."},
        {"In the help <SERIES 5/8> turns to the next page, <ORPHANS> back.",
         "In der Hilfe blättert <SERIE 5/8> vor, <ORPHELINS> zurück.",
         "În ajutor <SERIA 5/8> trece la pagina următoare, <ORFELINE> înapoi."},
        {"The thin bar under the table: one credit's value (touch it to change it).",
         "Der schmale Balken unter dem Tisch: der Wert eines Kredits (berühren zum Ändern).",
         "Bara subțire de sub masă: valoarea unui credit (atingeți ca s-o schimbați)."},
        {"Board, link and bill acceptor show in the line at the bottom.",
         "Platz, Verbindung und Geldscheinprüfer stehen in der Zeile unten.",
         "Locul, legătura și acceptorul de bancnote apar pe linia de jos."},
    };
    return h;
}

// Most captions in this style are in small letters. They are kept that way here because both the
// page and NamedKeys pass the spelling on unchanged.
StyleHelp Udn(bool twin)
{
    StyleHelp h;
    h.third = kRacetrack;
    // The repeat key has two meanings, depending on whether chips lie on the table, so it gets a
    // longer line than in the other styles.
    h.play = {
        kCreditTopRight,
        {"Touch a chip at the bottom, then touch the table to place it; the grey chip takes chips off.",
         "Einen Jeton unten wählen, dann den Tisch berühren; der graue Jeton nimmt Jetons weg.",
         "Atingeți un jeton jos, apoi masa; jetonul gri ridică jetoanele."},
        {"[track view] (left) shows the racetrack; [table view] brings the table back.",
         "[kessel] (links) zeigt die Kesselansagen; [tableau] bringt den Tisch zurück.",
         "[vedere pistă] (stânga) arată pista; [vedere masă] aduce masa înapoi."},
        kRoundOpen,
        kBallFallen,
        {"[repeat add] (left): on an empty table the last round's bets again, else the last touched bet once more.",
         "[wiederholen] (links): auf leerem Tisch die letzten Einsätze neu, sonst der zuletzt gesetzte noch einmal.",
         "[repetă] (stânga): pe masa goală pariurile trecute din nou, altfel ultimul pariu încă o dată."},
        {"[delete] (right) takes back the last chip.", "[löschen] (rechts) nimmt den letzten Jeton.",
         "[șterge] (dreapta) ia ultimul jeton."},
        With(kCashOutTopRight, {"[CASH OUT]", "[AUSZAHLEN]", "[RETRAGERE]"}),
    };
    // The introduction for both branches below, kept first by appending everything else.
    h.bets = {
        {"The buttons at the bottom right bet the wheel's series with the chip:",
         "Die Tasten unten rechts setzen die Serien des Kessels mit dem Jeton:",
         "Butoanele din dreapta jos pariază seriile roții cu jetonul:"},
    };
    // AddSeries does not fit the wheel with 00 here, because it would add one orphans line for one
    // caption while this style has two orphan keys, one for numbers and one for splits. The other
    // two series rows are therefore filled directly.
    if (twin)
        h.bets.insert(h.bets.end(),
                      {With(kTwinBig, {"[double zero game]", "[doppelnull spiel]", "[joc dublu zero]"}),
                       With(kTwinSmall, {"[zero game]", "[null spiel]", "[joc zero simplu]"}),
                       {"[orphans plain], [orphans cheval]: the orphans on their numbers, or on their splits.",
                        "[orphelins plein], [orphelins cheval]: die Orphelins auf Zahlen oder auf Chevals.",
                        "[orfeline plain], [orfeline cheval]: orfelinele pe numere sau pe cai."}});
    else
        AddSeries(h.bets, false, {"[zero game]", "[zero spiel]", "[joc zero]"},
                  {"[big series]", "[große serie]", "[seria mare]"}, {"[serie 5/8]", "[serie 5/8]", "[seria 5/8]"},
                  {"[orphans]", "[orphelins]", "[orfeline]"});
    // The place comes after the closing mark and is carried into the line with the caption:
    // "[neighbours] (bottom left): the last touched number ...".
    h.bets.insert(h.bets.end(),
                  {With(kNeighbours, {"[neighbours] (bottom left)", "[nachbarn] (unten links)", "[vecini] (stânga jos)"}),
                   With(kCrown, {"[crown]", "[krone]", "[coroana]"}),
                   {"[FINALI]: the numbers ending in the last touched digit. [SNAKE]: the snake bet.",
                    "[FINALI]: die Zahlen mit der zuletzt berührten Endziffer. [SCHLANGE]: die Schlangenwette.",
                    "[FINALE]: numerele care se termină cu ultima cifră atinsă. [ȘARPE]: pariul șarpe."},
                   {"[DOUBLE] (right): doubles every bet on the table.", "[DOPPELN] (rechts): verdoppelt alle Einsätze.",
                    "[DUBLU] (dreapta): dublează toate pariurile de pe masă."}});
    // The first line announces a list read from left to right, so the lines after it are in the
    // order of the screen and should not be rearranged.
    h.buttons = {
        {"The row at the top, from the left:", "Die Reihe oben, von links:", "Rândul de sus, de la stânga:"},
        {"The language's name: the next language. [VOLUME]: the sound's loudness.",
         "Der Name der Sprache: die nächste Sprache. [LAUTSTÄRKE]: wie laut der Ton ist.",
         "Numele limbii: limba următoare. [VOLUM]: tăria sunetului."},
        {"[help]: these pages. [SHOW WINS]: what each number would pay.",
         "[hilfe]: diese Seiten. [GEWINNE ZEIGEN]: was jede Zahl auszahlen würde.",
         "[ajutor]: aceste pagini. [ARATĂ CÂȘTIGURI]: cât ar plăti fiecare număr."},
        {"[LAST GAME]: the last round played here. The wheel beside it: the statistics.",
         "[LETZTES SPIEL]: die letzte hier gespielte Runde. Der Kessel daneben: die Statistik.",
         "[ULTIMUL JOC]: ultima rundă jucată aici. Roata de lângă: statistica."},
        {"[denomination]: one credit's value. [lock]: locks the station for a pause.",
         "[stückelung]: der Wert eines Kredits. [sperren]: sperrt den Platz für eine Pause.",
         "[denominație]: valoarea unui credit. [blocare]: blochează locul pentru o pauză."},
        kShowCredits,
        With(kStartNext, {"[START]", "[START]", "[START]"}),
    };
    return h;
}

// The series keys, the racetrack key and most others carry the same word in every language; the
// lock and help keys are translated.
StyleHelp Naro(bool twin)
{
    StyleHelp h;
    h.third = kRacetrack;
    // The credit line is written out instead of shared: the place differs, and the Romanian
    // captions are [Pariu] and [Castig], not the capitals of kCreditTopRight. A caption has to be
    // spelt as the key shows it.
    h.play = {
        {"Insert a bill or a ticket: the credit shows at the top, with [BET] and [WIN].",
         "Geldschein oder Ticket einführen: das Guthaben steht oben, mit [SATZ] und [GEWINN].",
         "Introduceți o bancnotă sau un tichet: creditul apare sus, cu [Pariu] și [Castig]."},
        {"Touch a chip at the bottom right, then touch the table; the X chip takes chips off.",
         "Einen Jeton unten rechts wählen, dann den Tisch berühren; der X-Jeton nimmt Jetons weg.",
         "Atingeți un jeton jos în dreapta, apoi masa; jetonul X ridică jetoanele."},
        {"[RACETRACK] (left) shows the racetrack; touched again, the table.",
         "[RACETRACK] (links) zeigt die Kesselansagen; noch einmal: den Tisch.",
         "[RACETRACK] (stânga) arată pista; atins din nou, masa."},
        kRoundOpen,
        {"The win number shows at the top left; the column beside it keeps the last ones.",
         "Die Gewinnzahl steht oben links; die Spalte daneben zeigt die letzten.",
         "Numărul câștigător apare sus în stânga; coloana de lângă el le arată pe ultimele."},
        {"[REPEAT] (right): the last round's bets again. [CLEAR]: every bet off the table.",
         "[REPEAT] (rechts): die Einsätze der letzten Runde. [CLEAR]: alle Einsätze vom Tisch.",
         "[REPEAT] (dreapta): pariurile rundei trecute. [CLEAR]: toate pariurile de pe masă."},
        {"[CASH OUT] (bottom) pays the credit out, after a question.",
         "[CASH OUT] (unten) zahlt das Guthaben nach einer Frage aus.",
         "[CASH OUT] (jos) plătește creditul, după o întrebare."},
    };
    // Starts with the introduction alone; AddSeries below appends to it.
    h.bets = {
        kSeriesBottomLeft,
    };
    // Captions that do not change with the language, repeated to fill the three columns.
    const Tr zero{"[ZERO]", "[ZERO]", "[ZERO]"}, voisins{"[VOISINS]", "[VOISINS]", "[VOISINS]"},
        tiers{"[TIERS 5/8]", "[TIERS 5/8]", "[TIERS 5/8]"}, orphelins{"[ORPHELINS]", "[ORPHELINS]", "[ORPHELINS]"};
    // The row with 00 has no zero key.
    AddSeries(h.bets, twin, twin ? Tr{} : zero, voisins, tiers, orphelins);
    // Follows the series on both wheels. Here [MAX] is the key that the crown's row explains.
    h.bets.insert(h.bets.end(),
                  {With(kNeighbours, {"[NEIGHBOURS] (left)", "[NEIGHBOURS] (links)", "[NEIGHBOURS] (stânga)"}),
                   With(kCrown, {"[MAX]", "[MAX]", "[MAX]"})});
    // The second line says "under it" and means the coin of the first, so these two belong
    // together in this order.
    h.buttons = {
        {"The coin at the top: one credit's value.", "Die Münze oben: der Wert eines Kredits.",
         "Moneda de sus: valoarea unui credit."},
        {"The language's name under it: the next language.", "Der Name der Sprache darunter: die nächste Sprache.",
         "Numele limbii de sub ea: limba următoare."},
        kLockPause,
        {"[Help]: these pages.", "[Hilfe]: diese Seiten.", "[Ajutor]: aceste pagini."},
        {"[MEMORY] (bottom): keeps the bets on the table, or places the kept ones again.",
         "[MEMORY] (unten): merkt sich die Einsätze oder setzt die gemerkten wieder.",
         "[MEMORY] (jos): păstrează pariurile de pe masă sau le pune din nou."},
        With(kStartNext, {"[START] (top right)", "[START] (oben rechts)", "[START] (sus în dreapta)"}),
    };
    return h;
}

// The series keys stand at the bottom left on the wheel with 00 only.
StyleHelp Naro2(bool twin)
{
    // Starts with empty lists; the bets list stays empty until the insert below when there is no
    // 00.
    StyleHelp h;
    h.third = kRacetrack;
    // Two keys share a line where they stand together, as in "[REPEAT] / [DOUBLE]". NamedKeys
    // still returns them as separate entries, both with the full line.
    h.play = {
        kCreditTopRight,
        kGreyChip,
        {"[TRACK LAYOUT] (left) shows the racetrack; [TABLE LAYOUT] brings the table back.",
         "[KESSEL] (links) zeigt die Kesselansagen; [TABLEAU] bringt den Tisch zurück.",
         "[VEDERE PISTĂ] (stânga) arată pista; [VEDERE MASĂ] aduce masa înapoi."},
        kRoundOpen,
        kBallFallen,
        {"[REPEAT] / [DOUBLE] (right): the last round's bets again, or the bets doubled; [UNDO]: the last chip back.",
         "[NOCHMAL] / [DOPPELN] (rechts): letzte Einsätze neu oder verdoppelt; [ZURÜCK]: letzter Jeton zurück.",
         "[REPETĂ] / [DUBLU] (dreapta): pariurile trecute sau dublate; [ANULARE]: ultimul jeton înapoi."},
        {"[Cash Out] pays the credit out by a ticket, after a question.",
         "[Auszahlen] zahlt das Guthaben nach einer Frage mit einem Ticket aus.",
         "[Retragere] plătește creditul printr-un tichet, după o întrebare."},
    };
    // Without 00 this is skipped, so the slide begins with the crown line and has five lines
    // instead of nine. The introduction belongs inside the branch, since without the series lines
    // its colon would lead to nothing.
    if (twin)
        h.bets = {
            kSeriesBottomLeft,
            With(kTwinBig, {"[DOUBLE ZERO GAME]", "[DOPPELNULL SPIEL]", "[JOC DUBLU ZERO]"}),
            With(kTwinSmall, {"[SINGLE ZERO GAME]", "[NULL SPIEL]", "[JOC ZERO SIMPLU]"}),
            With(kTwinOrphans, {"[ORPHANS]", "[ORPHELINS]", "[ORFELINE]"}),
        };
    // Inserted at the end, which works for an empty list as well as for one holding the series.
    // The line about [+0] to [+4] builds on the racetrack line before it.
    h.bets.insert(h.bets.end(), {
        With(kCrown, {"[CROWN]", "[KRONE]", "[COROANA]"}),
        With(kNeighbours, {"[NEIGHBOUR BET] (left)", "[NACHBARN] (links)", "[VECINI] (stânga)"}),
        {"On the racetrack a touch bets a number with its neighbours.",
         "Im Kessel setzt eine Berührung eine Zahl mit ihren Nachbarn.",
         "Pe pistă o atingere pariază un număr cu vecinii lui."},
        {"[+0] to [+4] (bottom left, on the racetrack): how many neighbours on each side.",
         "[+0] bis [+4] (unten links, im Kessel): wie viele Nachbarn je Seite.",
         "[+0] până la [+4] (stânga jos, pe pistă): câți vecini de fiecare parte."},
        {"[LEFT REDS], [LEFT BLACKS], [RIGHT REDS], [RIGHT BLACKS] (racetrack, sides): those numbers of that half.",
         "[ROTE LINKS], [SCHWARZE LINKS], [ROTE RECHTS], [SCHWARZE RECHTS] (Kessel, Seiten): jene Zahlen der Hälfte.",
         "[ROȘII STÂNGA], [NEGRE STÂNGA], [ROȘII DREAPTA], [NEGRE DREAPTA] (pistă, laterale): acele numere."},
    });
    // Upper and lower case differ between keys here, [Info] beside [LAST GAME], and [SOUND] is the
    // same word in all three languages; these are spellings to keep, not to even out.
    h.buttons = {
        {"[Info]: the statistics of the last games. [LAST GAME]: the last round played here.",
         "[Info]: die Statistik der letzten Spiele. [LETZTES SPIEL]: die letzte hier gespielte Runde.",
         "[Info]: statistica ultimelor jocuri. [ULTIMUL JOC]: ultima rundă jucată aici."},
        kLockPause,
        {"[SOUND]: sound on or off. The language's name (top): the next language.",
         "[SOUND]: Ton an oder aus. Der Name der Sprache (oben): die nächste Sprache.",
         "[SOUND]: sunet pornit sau oprit. Numele limbii (sus): limba următoare."},
        {"[HIDE CHIPS]: the chips see-through. [SHOW WINS]: what each number would pay.",
         "[CHIPS AUSBLENDEN]: Jetons durchsichtig. [GEWINNE ZEIGEN]: was jede Zahl auszahlen würde.",
         "[ASCUNDE JETOANE]: jetoane transparente. [ARATĂ CÂȘTIGURI]: cât ar plăti fiecare număr."},
        {"[PRESETS]: bets of a pattern. [PAINT] / [DRAG&DROP]: how a touch places chips.",
         "[VORGABEN]: Einsätze nach Muster. [MALEN] / [ZIEHEN]: wie Jetons gesetzt werden.",
         "[PRESETĂRI]: pariuri după model. [PICTEAZĂ] / [TRAGE&PLASEAZĂ]: cum se pun jetoanele."},
        {"[MEMORY]: keeps the bets, or places the kept ones again.",
         "[SPEICHER]: merkt sich die Einsätze oder setzt die gemerkten wieder.",
         "[MEMORIE]: păstrează pariurile sau le pune din nou."},
        {"[? HELP] (top left): these pages.", "[? HELP] (oben links): diese Seiten.",
         "[? HELP] (sus în stânga): aceste pagini."},
        With(kStartNext, {"[START] (top right)", "[START] (oben rechts)", "[START] (sus în dreapta)"}),
    };
    return h;
}

// Takes no wheel argument: the series lines are those of the wheel without 00.
StyleHelp Perux()
{
    StyleHelp h;
    h.third = kRacetrack;
    // The chips are at the bottom left and the credit at the bottom right, the reverse of several
    // other styles, so no shared row for either is used.
    h.play = {
        {"Insert a bill or a ticket: the credit shows at the bottom right, with the last win.",
         "Geldschein oder Ticket einführen: das Guthaben steht unten rechts, mit dem letzten Gewinn.",
         "Introduceți o bancnotă sau un tichet: creditul apare jos în dreapta, cu ultimul câștig."},
        {"Touch a chip at the bottom left, then touch the table; the X chip takes chips off.",
         "Einen Jeton unten links wählen, dann den Tisch berühren; der X-Jeton nimmt Jetons weg.",
         "Atingeți un jeton jos în stânga, apoi masa; jetonul X ridică jetoanele."},
        {"[RACETRACK] (bottom) shows the racetrack; touched again, the table.",
         "[RACETRACK] (unten) zeigt die Kesselansagen; noch einmal: den Tisch.",
         "[RACETRACK] (jos) arată pista; atins din nou, masa."},
        kRoundOpen,
        kBallFallen,
        {"[REPEAT] / [DOUBLE]: the last round's bets again, or the bets doubled; [CLEAR]: every bet off.",
         "[REPEAT] / [DOUBLE]: letzte Einsätze neu oder verdoppelt; [CLEAR]: alle Einsätze weg.",
         "[REPEAT] / [DOUBLE]: pariurile trecute sau dublate; [CLEAR]: toate pariurile de pe masă."},
        {"[CASH OUT] (bottom left) pays the credit out, after a question.",
         "[CASH OUT] (unten links) zahlt das Guthaben nach einer Frage aus.",
         "[CASH OUT] (jos în stânga) plătește creditul, după o întrebare."},
    };
    // Names the top left, where this style has its series keys; kSeriesBottomLeft would send the
    // player to the wrong corner.
    h.bets = {
        {"The buttons at the top left bet the wheel's series with the chip:",
         "Die Tasten oben links setzen die Serien des Kessels mit dem Jeton:",
         "Butoanele din stânga sus pariază seriile roții cu jetonul:"},
    };
    // All four captions are given, so four lines are added: 7, 17, 12 and 8 numbers.
    AddSeries(h.bets, false, {"[ZERO]", "[ZERO]", "[ZERO]"}, {"[VOISINS]", "[VOISINS]", "[VOISINS]"},
              {"[TIERS 5/8]", "[TIERS 5/8]", "[TIERS 5/8]"}, {"[ORPHELINS]", "[ORPHELINS]", "[ORPHELINS]"});
    // The order matters: "above it" in the second line points at the neighbours key of the first.
    h.bets.insert(h.bets.end(), {
        With(kNeighbours,
             {"[NEIGHBOURS] (top right)", "[NEIGHBOURS] (oben rechts)", "[NEIGHBOURS] (sus în dreapta)"}),
        {"[1] to [4] above it: how many neighbours on each side.", "[1] bis [4] darüber: wie viele Nachbarn je Seite.",
         "[1] până la [4] deasupra: câți vecini de fiecare parte."},
    });
    // The last two entries use "<...>", which makes NamedKeys flag them as cabinet keys, so they
    // are not taken for keys of the screen.
    h.buttons = {
        {"[STATISTICS]: the statistics of the last games.", "[STATISTICS]: die Statistik der letzten Spiele.",
         "[STATISTICS]: statistica ultimelor jocuri."},
        {"[-] and [+] beside the money value: a credit's value.",
         "[-] und [+] neben dem Geldwert: der Wert eines Kredits.",
         "[-] și [+] lângă valoarea în bani: valoarea unui credit."},
        With(kStartNext, {"[START] (bottom right)", "[START] (unten rechts)", "[START] (jos în dreapta)"}),
        {"Link, bill acceptor, ticket printer and game show in the line at the bottom.",
         "Verbindung, Geldscheinprüfer, Ticketdrucker und Spiel stehen in der Zeile unten.",
         "Legătura, acceptorul, imprimanta de tichete și jocul apar pe linia de jos."},
        // The screen has neither: both are keys of the cabinet's keyboard.
        {"<HELP>, a key on the cabinet's keyboard: these pages, pressed again: the table.",
         "<HELP>, eine Taste am Tastenfeld des Geräts: diese Seiten, noch einmal: der Tisch.",
         "<HELP>, o tastă de pe tastatura aparatului: aceste pagini, apăsată din nou: masa."},
        {"<LOCK>, a key on the cabinet's keyboard, pressed twice: a pause; an attendant unlocks.",
         "<LOCK>, eine Taste am Tastenfeld des Geräts, zweimal: eine Pause; das Personal entsperrt.",
         "<LOCK>, o tastă de pe tastatura aparatului, de două ori: o pauză; personalul deblochează."},
    };
    return h;
}

// The wheel changes the series lines alone, and with 00 the bets slide is one line shorter because
// the zero game drops out.
StyleHelp Trivexa(bool twin)
{
    StyleHelp h;
    h.third = kRacetrack;
    // Has its own credit line because the captions are in small letters, [bet] and [win], where
    // kCreditTopRight has capitals.
    h.play = {
        {"Insert a bill or a ticket: the credit shows at the top right, with [bet] and [win].",
         "Geldschein oder Ticket einführen: das Guthaben steht oben rechts, mit [satz] und [gewinn].",
         "Introduceți o bancnotă sau un tichet: creditul apare sus în dreapta, cu [pariu] și [castig]."},
        kGreyChip,
        {"[track layout] (left) shows the racetrack; [table layout] brings the table back.",
         "[kessel] (links) zeigt die Kesselansagen; [tableau] bringt den Tisch zurück.",
         "[vedere pistă] (stânga) arată pista; [vedere masă] aduce masa înapoi."},
        kRoundOpen,
        kBallFallen,
        {"[repeat] (right): the last round's bets again; [undo] (left): the last chip back; [clear]: all bets off.",
         "[nochmal] (rechts): letzte Einsätze neu; [zurück] (links): letzter Jeton zurück; [löschen]: alles weg.",
         "[repetă] (dreapta): pariurile trecute; [anulare] (stânga): ultimul jeton; [șterge]: toate pariurile."},
        {"[CASH OUT] (top left) pays the credit out, after a question.",
         "[AUSZAHLEN] (oben links) zahlt das Guthaben nach einer Frage aus.",
         "[RETRAGERE] (sus în stânga) plătește creditul, după o întrebare."},
    };
    // The shared opening line for both wheels; the branch below appends the series to it.
    h.bets = {
        {"The buttons at the bottom bet the wheel's series with the chip:",
         "Die Tasten unten setzen die Serien des Kessels mit dem Jeton:",
         "Butoanele de jos pariază seriile roții cu jetonul:"},
    };
    // With 00 the big and small series' keys are the double and single zero
    // games, and no key bets the zero game.
    if (twin)
        AddSeries(h.bets, true, {}, {"[double zero game]", "[doppelnull spiel]", "[joc dublu zero]"},
                  {"[single zero game]", "[null spiel]", "[joc zero simplu]"}, {"[orphans]", "[orphelins]", "[orfeline]"});
    else
        AddSeries(h.bets, false, {"[zero game]", "[zero spiel]", "[joc zero]"},
                  {"[big series]", "[große serie]", "[seria mare]"}, {"[serie 5/8]", "[serie 5/8]", "[seria 5/8]"},
                  {"[orphans]", "[orphelins]", "[orfeline]"});
    // [orphans plain] is a second key beside [orphans] from the series above, so it gets its own
    // line on both wheels instead of replacing that one.
    h.bets.insert(h.bets.end(), {{"[orphans plain]: the orphans, one chip on each number.",
                                  "[orphelins plein]: die Orphelins, ein Jeton auf jede Zahl.",
                                  "[orfeline plain]: orfelinele, câte un jeton pe fiecare număr."},
                                 With(kCrown, {"[crown]", "[krone]", "[coroana]"}),
                                 With(kNeighbours, {"[neighbour bet]", "[nachbarn]", "[vecini]"})});
    // [SHOW CREDITS] has the same English caption as in kShowCredits but another effect: it
    // changes the unit of the balance instead of hiding it.
    h.buttons = {
        {"[help] (top right): these pages. [SHOW WINS]: what each number would pay.",
         "[hilfe] (oben rechts): diese Seiten. [GEWINNE ZEIGEN]: was jede Zahl auszahlen würde.",
         "[ajutor] (sus în dreapta): aceste pagini. [ARATĂ CÂȘTIGURI]: cât ar plăti fiecare număr."},
        {"[LAST GAME] (left): the last round played here. [VOLUME]: the sound's loudness.",
         "[LETZTES SPIEL] (links): die letzte hier gespielte Runde. [VOLUME]: wie laut der Ton ist.",
         "[ULTIMUL JOC] (stânga): ultima rundă jucată aici. [VOLUME]: tăria sunetului."},
        {"The language's name (top left): the next language.", "Der Name der Sprache (oben links): die nächste Sprache.",
         "Numele limbii (sus în stânga): limba următoare."},
        {"[SHOW CREDITS] (right): the balance in credits or in money.",
         "[SHOW CREDITS] (rechts): das Guthaben in Krediten oder Geld.",
         "[SHOW CREDITS] (dreapta): soldul în credite sau în bani."},
        {"[paint] (bottom): how a touch places chips.", "[malen] (unten): wie eine Berührung Jetons setzt.",
         "[pictează] (jos): cum pune o atingere jetoanele."},
        With(kStartNext, {"[START] (right)", "[START] (rechts)", "[START] (dreapta)"}),
    };
    return h;
}

// The one place where a style is tied to its texts; HelpSlides and NamedKeys both come through
// here and therefore describe the same keys.
StyleHelp HelpOf(boardgeo::TBoardStyle style, bool doubleZero)
{
    switch (style) {
    case boardgeo::STYLE_ZELK: return Zelk(doubleZero);
    // The wheel is not passed on for this style, nor for Perux below; for both, doubleZero affects
    // just the payouts slide.
    case boardgeo::STYLE_FYO: return Fyo();
    case boardgeo::STYLE_UDN: return Udn(doubleZero);
    case boardgeo::STYLE_NARO: return Naro(doubleZero);
    case boardgeo::STYLE_NARO2: return Naro2(doubleZero);
    case boardgeo::STYLE_PERUX: return Perux();
    case boardgeo::STYLE_TRIVEXA: return Trivexa(doubleZero);
    // A style without a case reads as Korva. HelpFlavour in the page layout falls back to Korva's
    // flavour as well, so text and touch areas stay together.
    default: return Korva(doubleZero);
    }
}

// The texts mark what they name for the player to find: "[...]" a key or a
// field of the screen, "<...>" a key of the cabinet's deck or keyboard.
bool Mark(char c)
{
    // The four characters are reserved: one used as ordinary text would vanish from the page, and
    // an opening one could be read as a key. Testing single bytes is fine for UTF-8, where the
    // bytes of letters such as "Ș" do not coincide with ASCII characters.
    return c == '[' || c == ']' || c == '<' || c == '>';
}

// A line as the page writes it: without its marks.
std::string Plain(const char* marked)
{
    // Drops the marks and keeps everything else, so "[UNDO] (left)" becomes "UNDO (left)". The
    // pointer must not be null, which is why an empty Tr may not end up in a style's lists.
    std::string line;
    for (const char* c = marked; *c != '\0'; ++c)
        if (!Mark(*c))
            line += *c;
    return line;
}

// Picks one language from the rows and copies it into strings of its own, one per row and in the
// same order. The column must come from Column, as the index is not checked.
std::vector<std::string> Lines(const std::vector<Tr>& lines, int column)
{
    std::vector<std::string> out;
    for (const Tr& line : lines)
        out.push_back(Plain(line[column]));
    return out;
}

} // namespace

const std::vector<int>& HelpLanguages()
{
    // English, German, Romanian, the order of the columns in a Tr. The list is built once and the
    // reference stays valid.
    static const std::vector<int> languages{kEnglish, kGerman, kRomanian};
    return languages;
}

// Returns four slides in a fixed order: how to play, payouts, the style's bets and its buttons.
// The page layout makes one page per slide, so the number of slides is also the number of pages.
std::vector<HelpSlide> HelpSlides(boardgeo::TBoardStyle style, int language, bool doubleZero)
{
    // One column is used for titles, lines and payouts, so a page does not mix languages, even for
    // an unknown code.
    const int c = Column(language);
    const StyleHelp help = HelpOf(style, doubleZero);
    // Starts with its title and no lines; the loop adds one line per bet style.
    HelpSlide pays{kPayouts[c], {}};
    // The bet style indexes both kBetNames and WinMultipliers, so a new style needs its name at
    // the matching position.
    for (int bet = BET_PLAIN; bet < BET_STYLE_COUNT; ++bet) {
        // Five numbers is a bet of the wheel with 00 only.
        if (bet == BET_FIFTH && !doubleZero)
            continue;
        // The multiplier counts the returned stake and the page gives the net win, hence the 1
        // taken off: a multiplier of 36 reads "Straight up (one number):  35 to 1".
        pays.lines.push_back(std::string(kBetNames[bet][c]) + ":  " + std::to_string(WinMultipliers[bet] - 1) +
                             kToOne[c]);
    }
    // Lines copies the texts, so the slides do not depend on the StyleHelp, which ends with this
    // call.
    return {{kHowToPlay[c], Lines(help.play, c)},
            pays,
            {help.third[c], Lines(help.bets, c)},
            {kButtons[c], Lines(help.buttons, c)}};
}

// Lists the marked keys with their caption, the whole line without marks and whether they belong
// to the cabinet. A key named twice appears twice: "<HELP>: these pages; <HELP> or <CLEAR> closes
// them." gives HELP, HELP, CLEAR. The payouts slide is left out, as its bet names carry no marks.
std::vector<NamedKey> NamedKeys(boardgeo::TBoardStyle style, int language, bool doubleZero)
{
    const int c = Column(language);
    const StyleHelp help = HelpOf(style, doubleZero);
    std::vector<NamedKey> keys;
    for (const std::vector<Tr>* slide : {&help.play, &help.bets, &help.buttons})
        for (const Tr& line : *slide) {
            // The search needs the text with its marks; Plain is applied just to the copy that is
            // returned.
            const std::string marked = line[c];
            // Walks from one opening mark to the next, going on one character after the last one
            // found, so a line can yield several keys from left to right.
            for (size_t open = marked.find_first_of("[<"); open != std::string::npos;
                 open = marked.find_first_of("[<", open + 1)) {
                // The kind of opening mark decides both the closing mark to look for and the flag
                // returned with the key.
                const bool cabinet = marked[open] == '<';
                const size_t close = marked.find(cabinet ? '>' : ']', open);
                // An opening mark with no partner ends the search in this line; the loop then goes
                // on with the next line.
                if (close == std::string::npos)
                    break;
                // Takes what lies between the marks: in "[UNDO] ..." they stand at 0 and 5, so 4
                // characters from position 1 give "UNDO".
                keys.push_back({marked.substr(open + 1, close - open - 1), Plain(line[c]), cabinet});
            }
        }
    return keys;
}

// The page layout adds this to each page of the styles without drawn touch areas, where no close
// key is painted and the player would otherwise not learn how to leave the help.
std::string TouchToClose(int language)
{
    // Written without marks, since the layout shows this text as it is and does not pass it
    // through Plain.
    const Tr text{"Touch below the keys to close", "Unterhalb der Tasten berühren: Hilfe schließen",
                  "Atingeți sub taste pentru a închide"};
    return text[Column(language)];
}

} // namespace styleart
