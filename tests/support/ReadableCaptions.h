#pragma once
// The words a person reads on a screen: each caption as one line, whether
// the screen's widgets write it or a picture carries it.
#include <set>
#include <string>

namespace layout {
struct Reading;
}

// A caption as a person reads it: its lines one line (a word broken by a
// hyphen at a line's end whole again), blanks single.
std::string AsRead(const std::string& caption);

// The captions of a reading that a person sees, as read: each widget's
// texts together (a caption on two lines); the pictures of texts left
// out, their words are the pictures' own.
std::set<std::string> SeenCaptions(const layout::Reading& reading);
