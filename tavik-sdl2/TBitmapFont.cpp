/*
 * Turns an XML font descriptor and its glyph page into a font that draws text onto a new texture.
 * Construction either borrows the glyphs and metrics of a listed font with the same descriptor or
 * goes through load(), which checks the descriptor before it keeps anything and then lists the
 * font. RenderText() decodes the text, measures its lines, creates a layer of that size and copies
 * the glyphs onto it. The static list is used without a lock, so creating, finding and cleaning up
 * fonts must not overlap between threads.
 */
#include "TBitmapFont.h"

#include <rapidxml/rapidxml.hpp>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>

#include "MyUtilsFiles.h"
#include "MyUtilsImages.h"
#include "MyUtilsUTF8.h"
#include "TAppGuiModule.h"

// load() enters a font here as its last step, so a font that borrows its glyphs or has no <chars>
// element is not added. CleanupBitmapFonts() deletes what is listed.
std::vector<TBitmapFont*> TBitmapFont::BitmapFonts;

namespace {

using Node = rapidxml::xml_node<>;

[[noreturn]] void malformed(const std::string& file, const std::string& what)
{
    throw std::runtime_error("Bitmap font descriptor " + file + " is malformed: " + what);
}

const Node* requiredNode(const Node* parent, const char* name, const std::string& file)
{
    // The result is never null, because a missing element throws; calls can therefore be nested.
    const Node* node = parent->first_node(name);
    if (node == nullptr)
        malformed(file, std::string("no <") + name + "> element");
    return node;
}

const char* attribute(const Node* node, const char* name)
{
    const rapidxml::xml_attribute<>* attr = node->first_attribute(name);
    return attr == nullptr ? nullptr : attr->value();
}

int requiredInt(const Node* node, const char* name, const std::string& file)
{
    const char* value = attribute(node, name);
    if (value == nullptr)
        malformed(file, std::string("<") + node->name() + "> without " + name);
    // Only a missing attribute throws. Text that does not start with a number reads as 0, and
    // "12px" reads as 12.
    return std::atoi(value);
}

// Comma-separated fields: the first ones by position, the text after the
// last comma always the last value.
std::vector<std::string> fields(const std::string& text)
{
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        size_t comma = text.find(',', start);
        // An empty text still gives one empty part, so the result always has a last element.
        if (comma == std::string::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, comma - start));
        start = comma + 1;
    }
}

// Values of the leading fields (0 for a field that is also the last) and of
// the last field.
void splitFields(const std::string& text, int* leading, size_t leadingCount, int& last)
{
    const std::vector<std::string> parts = fields(text);
    // "1,2,3,4" gives 1, 2, 3 and last 4. "1,2" gives 1, 0, 0 and last 2, and a lone "5" gives
    // three zeros and last 5.
    for (size_t i = 0; i < leadingCount; ++i)
        leading[i] = i + 1 < parts.size() ? std::atoi(parts[i].c_str()) : 0;
    last = std::atoi(parts.back().c_str());
}

} // namespace

TBitmapFont::TBitmapFont(SDL_Renderer* renderer, const std::string& name, const std::string& XMLfilename)
    : mName(name), mXML(XMLfilename)
{
    // A missing descriptor is no error here: the font is left without glyphs and outside the list.
    if (!MyUtils::FileExists(XMLfilename, true))
        return;
    for (TBitmapFont* font : BitmapFonts) {
        if (font->mXML == XMLfilename) {
            // The texture and the glyph pointers are borrowed from here on, so the font that
            // loaded them must outlive this one.
            mOwnsGlyphs = false;
            mpGlyphTexture = font->mpGlyphTexture;
            mGlyphChars = font->mGlyphChars;
            mMaxWidth = font->mMaxWidth;
            mMaxHeight = font->mMaxHeight;
            mLineHeight = font->mLineHeight;
            mBase = font->mBase;
            mBackgroundColor = font->mBackgroundColor;
            mPaddingTop = font->mPaddingTop;
            mPaddingBottom = font->mPaddingBottom;
            mPaddingLeft = font->mPaddingLeft;
            mPaddingRight = font->mPaddingRight;
            return;
        }
    }
    load(renderer);
}

void TBitmapFont::load(SDL_Renderer* renderer)
{
    std::ifstream in(mXML, std::ios::binary);
    std::vector<char> buffer((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The parser works on zero-terminated text and has no length to stop at.
    buffer.push_back('\0');

    rapidxml::xml_document<> document;
    try {
        // Parsing happens in place: names and values in the tree point into the buffer, which must
        // stay unchanged and alive until the last of them, pageFile, has been used.
        document.parse<0>(buffer.data());
    } catch (const rapidxml::parse_error& e) {
        malformed(mXML, std::string(e.what()) + " at byte " + std::to_string(e.where<char>() - buffer.data()));
    }
    const Node* font = document.first_node("font");
    if (font == nullptr)
        return;

    // Everything is read and checked before anything is kept, so a bad
    // descriptor leaves nothing half made.
    const Node* info = requiredNode(font, "info", mXML);
    const char* padding = attribute(info, "padding");
    if (padding == nullptr)
        malformed(mXML, "<info> without padding");
    // The order is top, right, bottom, then left as the last value.
    int paddings[3] = {0, 0, 0};
    int left = 0;
    splitFields(padding, paddings, 3, left);
    SDL_Color background = {0, 0, 0, 255};
    if (const char* colour = attribute(info, "backgroundColor")) {
        int rgb[3] = {0, 0, 0};
        int alpha = 0;
        splitFields(colour, rgb, 3, alpha);
        background = {static_cast<Uint8>(rgb[0]), static_cast<Uint8>(rgb[1]), static_cast<Uint8>(rgb[2]),
                      static_cast<Uint8>(alpha)};
    }
    const Node* common = requiredNode(font, "common", mXML);
    const int lineHeight = requiredInt(common, "lineHeight", mXML);
    const int base = requiredInt(common, "base", mXML);
    const Node* page = requiredNode(requiredNode(font, "pages", mXML), "page", mXML);
    const char* pageFile = attribute(page, "file");
    if (pageFile == nullptr)
        pageFile = attribute(page, "pack");
    if (pageFile == nullptr)
        malformed(mXML, "<page> without file");

    std::vector<std::unique_ptr<TGlyph>> glyphs;
    const Node* chars = font->first_node("chars");
    if (chars != nullptr) {
        for (const Node* c = chars->first_node("char"); c != nullptr; c = c->next_sibling("char")) {
            auto glyph = std::make_unique<TGlyph>();
            glyph->id = requiredInt(c, "id", mXML);
            glyph->x = requiredInt(c, "x", mXML);
            glyph->y = requiredInt(c, "y", mXML);
            glyph->width = requiredInt(c, "width", mXML);
            glyph->height = requiredInt(c, "height", mXML);
            glyph->xoffset = requiredInt(c, "xoffset", mXML);
            glyph->yoffset = requiredInt(c, "yoffset", mXML);
            glyph->xadvance = requiredInt(c, "xadvance", mXML);
            glyphs.push_back(std::move(glyph));
        }
        if (const Node* kernings = font->first_node("kernings")) {
            for (const Node* k = kernings->first_node("kerning"); k != nullptr; k = k->next_sibling("kerning")) {
                const int first = requiredInt(k, "first", mXML);
                const TGlyph::TKerning kerning{requiredInt(k, "second", mXML), requiredInt(k, "amount", mXML)};
                // The pair is stored with its first glyph, and a pair whose first glyph is not in
                // the font is dropped. With duplicate ids the earliest glyph gets it, the same one
                // FindGlyph() returns.
                for (auto& glyph : glyphs) {
                    if (glyph->id == first) {
                        glyph->kernings.push_back(kerning);
                        break;
                    }
                }
            }
        }
    }

    mPaddingTop = paddings[0];
    mPaddingRight = paddings[1];
    mPaddingBottom = paddings[2];
    mPaddingLeft = left;
    mBackgroundColor = background;
    mLineHeight = lineHeight;
    mBase = base;
    // The page file is taken relative to the descriptor: "fonts/a.xml" with page "a.png" loads
    // "fonts/a.png". Without a slash the page name is used as it stands.
    const size_t slash = mXML.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : mXML.substr(0, slash + 1);
    mpGlyphTexture = MyUtils::LoadTexture(renderer, folder + pageFile);
    if (chars == nullptr)
        return;
    for (auto& glyph : glyphs) {
        mMaxHeight = glyph->height > mMaxHeight ? glyph->height : mMaxHeight;
        mMaxWidth = glyph->width > mMaxWidth ? glyph->width : mMaxWidth;
        // Ownership passes from the temporary list to the font, whose destructor deletes the
        // glyphs.
        mGlyphChars.push_back(glyph.release());
    }
    BitmapFonts.push_back(this);
}

TBitmapFont::~TBitmapFont()
{
    if (!mOwnsGlyphs)
        return;
    for (TGlyph* glyph : mGlyphChars)
        delete glyph;
    mGlyphChars.clear();
    if (mpGlyphTexture != nullptr)
        SDL_DestroyTexture(mpGlyphTexture);
    mpGlyphTexture = nullptr;
}

TBitmapFont::TGlyph* TBitmapFont::FindGlyph(int charCode) const
{
    for (TGlyph* glyph : mGlyphChars) {
        if (glyph->id == charCode)
            return glyph;
    }
    return nullptr;
}

namespace {
// One decoded character. The glyph is null for a line break and for a character the font lacks;
// the latter takes no room and draws nothing.
struct TCodePoint {
    int code;
    TBitmapFont::TGlyph* glyph;
};

int kerningAmount(const TBitmapFont::TGlyph* glyph, const TCodePoint* next)
{
    // The end of the text, a line break and a character without a glyph all end a pair, so no
    // kerning applies before them.
    if (next == nullptr || next->code <= 0 || next->glyph == nullptr)
        return 0;
    for (const auto& kerning : glyph->kernings) {
        if (kerning.second_id == next->glyph->id)
            return kerning.amount;
    }
    return 0;
}
} // namespace

SDL_Texture* TBitmapFont::RenderText(SDL_Renderer* renderer, const std::string& text, int* widthOut, int* heightOut,
                                     TAlignment textAlignment)
{
    // Both sizes are cleared first, so an empty text reports 0 by 0. Once measured they are set
    // even if creating the layer then fails.
    if (widthOut != nullptr)
        *widthOut = 0;
    if (heightOut != nullptr)
        *heightOut = 0;
    if (text.empty())
        return nullptr;

    // Decoding steps over a broken sequence as one character without a
    // glyph and never reads past the text.
    std::vector<TCodePoint> codes;
    const char* p = text.c_str();
    const char* end = p + text.size();
    int lines = 1;
    while (p < end) {
        const char* next = p;
        int code = MyUtils::GetUTF8CodePoint(p, &next);
        // Each turn moves on by at least one byte, otherwise a decoder that stands still would
        // loop forever.
        if (next <= p || next > end)
            next = p + 1;
        if (code == '\n') {
            ++lines;
            codes.push_back({code, nullptr});
        } else {
            codes.push_back({code, code > 0 ? FindGlyph(code) : nullptr});
        }
        p = next;
    }

    // One entry for each line, in step with the line breaks; startX() indexes it by line number,
    // so both passes must break at the same characters.
    std::vector<int> lineWidths(1, 0);
    int lh = mLineHeight;
    for (size_t j = 0; j < codes.size(); ++j) {
        if (codes[j].code == '\n') {
            lineWidths.push_back(0);
            continue;
        }
        const TGlyph* glyph = codes[j].glyph;
        if (glyph == nullptr)
            continue;
        int& width = lineWidths.back();
        // A glyph first counts with its drawn width, and the next one replaces that by the
        // advance. With widths 8 and 6 and a first advance of 10 the line is 8 + 6 + (10 - 8) =
        // 16, so the last glyph adds no advance.
        width += glyph->width;
        if (j > 0 && codes[j - 1].glyph != nullptr)
            width += codes[j - 1].glyph->xadvance - codes[j - 1].glyph->width;
        width += kerningAmount(glyph, j + 1 < codes.size() ? &codes[j + 1] : nullptr);
        // A glyph shifted down reaches lower by its offset, while a negative offset does not
        // reduce the height.
        const int tall = glyph->yoffset > 0 ? glyph->height + glyph->yoffset : glyph->height;
        lh = tall > lh ? tall : lh;
    }
    int widest = 0;
    for (int width : lineWidths)
        widest = width > widest ? width : widest;
    const int W = widest + 5;
    // The tallest glyph of the whole text enlarges the height once, the other lines add the plain
    // line height: with line height 20, tallest 24 and three lines it is 24 + 40 = 64.
    const int H = lh + mLineHeight * (lines - 1);
    if (widthOut != nullptr)
        *widthOut = W;
    if (heightOut != nullptr)
        *heightOut = H;

    SDL_Texture* layer = nullptr;
    if (renderer == tavik_sdl2::TAppGuiModule::mpGUIRendererStatic) {
        layer = tavik_sdl2::TAppGuiModule::CreateLayer(tavik_sdl2::TAppGuiModule::mGlobalPixelFormat, W, H, false,
                                                       mBackgroundColor.r, mBackgroundColor.g, mBackgroundColor.b,
                                                       16);
    } else if (renderer != nullptr && W > 0 && H > 0) {
        // Another renderer than the GUI's: a cleared layer of its own.
        layer = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, W, H);
        if (layer != nullptr) {
            SDL_Texture* previous = SDL_GetRenderTarget(renderer);
            SDL_SetRenderTarget(renderer, layer);
            SDL_SetTextureBlendMode(layer, SDL_BLENDMODE_NONE);
            // The layer starts fully transparent, and the blend mode set below lets what lies
            // behind the text show between the glyphs.
            SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
            SDL_RenderClear(renderer);
            SDL_SetRenderTarget(renderer, previous);
            SDL_SetTextureBlendMode(layer, SDL_BLENDMODE_BLEND);
        }
    }
    if (layer == nullptr)
        return nullptr;

    // Gives the left edge of a line within the layer. For W = 21 and a line of 10, column 1 starts
    // at lround(5.5) = 6 and column 2 at 11; alignments beyond RIGHT_DOWN start at 0.
    auto startX = [&](int line) {
        const int lineWidth = lineWidths[static_cast<size_t>(line)];
        if (textAlignment > RIGHT_DOWN)
            return 0;
        switch (AlignmentColumn(textAlignment)) {
        case 1:
            return static_cast<int>(std::lround((W - lineWidth) / 2.0));
        case 2:
            return W - lineWidth;
        default:
            return 0;
        }
    };

    // The caller's render target is remembered and put back after drawing, so a call in the middle
    // of a frame does not redirect what is drawn next.
    SDL_Texture* previous = SDL_GetRenderTarget(renderer);
    SDL_SetRenderTarget(renderer, layer);
    int line = 0;
    int x = startX(0);
    int y = 0;
    for (size_t j = 0; j < codes.size(); ++j) {
        if (codes[j].code == '\n') {
            ++line;
            x = startX(line);
            y += mLineHeight;
            continue;
        }
        const TGlyph* glyph = codes[j].glyph;
        if (glyph == nullptr)
            continue;
        if (mpGlyphTexture != nullptr) {
            SDL_Rect source = {glyph->x, glyph->y, glyph->width, glyph->height};
            SDL_Rect destination = {x + glyph->xoffset + mPaddingLeft, y + glyph->yoffset + mPaddingTop,
                                    glyph->width, glyph->height};
            // SDL copies a texture only with the renderer that created it, so the caller must pass
            // the one the glyph page was loaded with.
            SDL_RenderCopy(renderer, mpGlyphTexture, &source, &destination);
        }
        // The pen moves by the advance, not the drawn width, plus the kerning towards the next
        // character; a change here needs the same change in the measuring loop.
        x += glyph->xadvance;
        x += kerningAmount(glyph, j + 1 < codes.size() ? &codes[j + 1] : nullptr);
    }
    SDL_SetRenderTarget(renderer, previous);
    // The font keeps no pointer to the layer, so each call makes a new texture that is the
    // caller's to release.
    return layer;
}

TBitmapFont* TBitmapFont::FindBitmapFont(const std::string& fontName)
{
    // With equal names the font listed first is returned.
    for (TBitmapFont* font : BitmapFonts) {
        if (font->mName == fontName)
            return font;
    }
    return nullptr;
}

void TBitmapFont::CleanupBitmapFonts()
{
    std::vector<TBitmapFont*> fonts;
    // The list is emptied before the first delete, so it never holds a pointer to a font already
    // deleted here. Fonts that borrow glyphs from these must not draw afterwards.
    fonts.swap(BitmapFonts);
    for (TBitmapFont* font : fonts)
        delete font;
}
