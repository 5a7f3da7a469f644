/*
 * Finds an index by measuring ever longer prefixes until one is wider than x.
 */
#include "guisan/font.hpp"

namespace gcn {

int Font::getStringIndexAt(const std::string& text, int x) const
{
    for (unsigned int i = 0; i < text.size(); ++i) {
        if (getWidth(text.substr(0, i)) > x)
            return static_cast<int>(i);
    }
    return static_cast<int>(text.size());
}

} // namespace gcn
