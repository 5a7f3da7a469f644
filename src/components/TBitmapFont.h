#pragma once
// Bitmap fonts, kept in a process-wide registry that owns them.
#include <string>
#include <vector>

class TBitmapFont {
public:
    explicit TBitmapFont(const std::string& name);
    ~TBitmapFont();
    TBitmapFont(const TBitmapFont&) = delete;
    TBitmapFont& operator=(const TBitmapFont&) = delete;

    const std::string& Name() const { return mName; }

    // The first registered font of that name, or null.
    static TBitmapFont* FindBitmapFont(const std::string& fontName);
    // Deletes every registered font and empties the registry.
    static void CleanupBitmapFonts();

    // The registry, in registration order.
    static std::vector<TBitmapFont*> BitmapFonts;

private:
    std::string mName;
};
