// PNG files with text chunks: the game-history pictures are written and
// their chunks read back here, also from worker threads (no renderer used).
#include "TAppGuiModule.h"

#include <algorithm>
#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace tavik_sdl2 {

namespace {

// Writes the image with libpng. Kept free of C++ objects with destructors:
// a libpng error returns here through longjmp.
int WritePng(FILE* file, png_structp png, png_infop info, SDL_Surface* rgb, png_bytep* rows, png_text* chunks,
             int count)
{
    // setjmp gives 0 at first and the code goes on; a libpng error in a later call comes back here
    // with another value. Closing the file and freeing the structs stays with SavePNG.
    if (setjmp(png_jmpbuf(png)))
        return -4;
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(rgb->w), static_cast<png_uint_32>(rgb->h), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, 3);
    // The texts must be set before png_write_info, which puts them ahead of the image data.
    if (chunks != nullptr && count > 0)
        png_set_text(png, info, chunks, count);
    png_write_info(png, info);
    // The rows hold blue, green, red in memory; the file holds red, green, blue.
    png_set_bgr(png);
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    return 0;
}

// Copies at most capacity - 1 bytes and always ends the text.
size_t CopyBounded(char* target, const char* source, size_t length, size_t capacity)
{
    // The capacity must be at least 1, since 0 - 1 would wrap to a huge size. A text of 250 bytes
    // with a capacity of 200 gives 199 bytes and the closing zero.
    size_t copied = std::min(length, capacity - 1);
    if (source != nullptr && copied > 0)
        std::memcpy(target, source, copied);
    else
        copied = 0;
    target[copied] = '\0';
    return copied;
}

// Returns to its own setjmp on a libpng error, like WritePng; GetPNGInfo then cleans up.
int ReadTextChunks(FILE* file, png_structp png, png_infop info, png_text* chunks, int* count)
{
    if (setjmp(png_jmpbuf(png)))
        return -1;
    png_init_io(png, file);
    // GetPNGInfo has already read the 8 signature bytes, so libpng must not expect them again.
    png_set_sig_bytes(png, 8);
    // Reads up to the start of the image data, so text chunks placed after the image are not
    // found.
    png_read_info(png, info);
    png_textp texts = nullptr;
    int found = 0;
    // The texts stay owned by info and go away with it, which is why they are copied out below.
    png_get_text(png, info, &texts, &found);
    if (found <= 0 || texts == nullptr)
        return 0;
    // A negative *count runs no loop and is reported as 0 at the end.
    int copy = std::min(*count, found);
    for (int i = 0; i < copy; ++i) {
        chunks[i].compression = texts[i].compression;
        // An entry without a key or text buffer skips that part. Without a text buffer,
        // text_length still reports the full length found in the file.
        if (chunks[i].key != nullptr) {
            const char* key = texts[i].key != nullptr ? texts[i].key : "";
            CopyBounded(chunks[i].key, key, std::strlen(key), TAppGuiModule::PNG_INFO_KEY_BUFFER);
        }
        size_t length = texts[i].text != nullptr ? texts[i].text_length : 0;
        if (chunks[i].text != nullptr)
            length = CopyBounded(chunks[i].text, texts[i].text, length, TAppGuiModule::PNG_INFO_TEXT_BUFFER);
        chunks[i].text_length = length;
    }
    *count = std::max(copy, 0);
    return 0;
}

} // namespace

int TAppGuiModule::SavePNG(SDL_Surface* surface, const char* fileName, png_text* chunks, int count)
{
    if (surface == nullptr)
        return -7;
    if (fileName == nullptr)
        return -6;

    Uint32 format = SDL_MasksToPixelFormatEnum(24, 0xFF0000, 0xFF00, 0xFF, 0);
    // Converts into a copy of 24 bits per pixel, so the caller's surface stays as it is.
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(surface, format, 0);
    if (rgb == nullptr)
        return -2;
    png_bytep* rows = static_cast<png_bytep*>(std::malloc(sizeof(png_bytep) * static_cast<size_t>(rgb->h)));
    if (rows == nullptr) {
        std::printf("OUT OF MEMORY!!!!");
        SDL_FreeSurface(rgb);
        return -2;
    }
    // Steps by the pitch, not by width * 3, because SDL pads rows: 5 pixels take 15 bytes, but the
    // next row starts at 16.
    for (int y = 0; y < rgb->h; ++y)
        rows[y] = static_cast<png_bytep>(rgb->pixels) + y * rgb->pitch;

    int result = 0;
    // With no handlers given, libpng prints its errors and jumps to the setjmp in WritePng.
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    if (png == nullptr || info == nullptr) {
        result = -5;
    } else {
        FILE* file = std::fopen(fileName, "wb");
        if (file == nullptr) {
            std::printf("Error opening file: %s.\n", std::strerror(errno));
            std::perror(fileName);
            result = -3;
        } else {
            result = WritePng(file, png, info, rgb, rows, chunks, count);
            // A game's history picture is kept: on the disk before it counts
            // as written.
            if (result == 0 && std::fflush(file) != 0)
                result = -4;
            else if (result == 0)
                ::fsync(fileno(file));
            std::fclose(file);
        }
    }
    // Success and every failure after the row table was allocated meet here, so either struct may
    // still be null.
    png_destroy_write_struct(png != nullptr ? &png : nullptr, info != nullptr ? &info : nullptr);
    std::free(rows);
    SDL_FreeSurface(rgb);
    return result;
}

int TAppGuiModule::GetPNGInfo(const char* fileName, png_text* chunks, int* count)
{
    if (chunks == nullptr || count == nullptr || fileName == nullptr)
        return -1;
    FILE* file = std::fopen(fileName, "rb");
    if (file == nullptr) {
        std::printf("Can not load %s\n", fileName);
        return -1;
    }
    png_byte signature[8];
    // A short or foreign file is turned away before any libpng struct exists, so only the file
    // needs closing.
    if (std::fread(signature, 1, sizeof(signature), file) != sizeof(signature) ||
        png_sig_cmp(signature, 0, sizeof(signature)) != 0) {
        std::fclose(file);
        return -1;
    }
    // This result stands if libpng cannot create its structs.
    int result = -1;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    if (png != nullptr && info != nullptr)
        result = ReadTextChunks(file, png, info, chunks, count);
    // Also frees the texts that ReadTextChunks copied from.
    png_destroy_read_struct(png != nullptr ? &png : nullptr, info != nullptr ? &info : nullptr, nullptr);
    std::fclose(file);
    return result;
}

} // namespace tavik_sdl2
