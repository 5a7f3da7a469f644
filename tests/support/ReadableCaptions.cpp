#include "support/ReadableCaptions.h"

#include <map>
#include <vector>

#include "MyUtils.h"
#include "support/LayoutReading.h"
#include "support/LayoutRules.h"

std::string AsRead(const std::string& caption)
{
    std::string line;
    for (size_t k = 0; k < caption.size(); ++k) {
        const char c = caption[k];
        if (c == '-' && k + 1 < caption.size() && caption[k + 1] == '\n') {
            ++k;
            continue;
        }
        const bool blank = c == ' ' || c == '\n' || c == '\t';
        if (blank && (line.empty() || line.back() == ' '))
            continue;
        line += blank ? ' ' : c;
    }
    while (!line.empty() && line.back() == ' ')
        line.pop_back();
    return MyUtils::ToUppercase(line);
}

std::set<std::string> SeenCaptions(const layout::Reading& reading)
{
    std::set<std::string> captions;
    std::map<const void*, std::vector<std::string>> byWidget;
    for (const layout::Text& text : reading.texts)
        if (!text.picture || text.text.rfind("[caption picture", 0) != 0)
            if (layout::Seen(reading, text)) {
                captions.insert(AsRead(text.text));
                byWidget[text.widget].push_back(text.text);
            }
    for (const auto& [widget, lines] : byWidget) {
        std::string whole;
        for (const std::string& line : lines)
            whole += (whole.empty() ? "" : "\n") + line;
        captions.insert(AsRead(whole));
    }
    return captions;
}
