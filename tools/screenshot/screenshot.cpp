// Saves what an X display shows as a PNG: the player screen of a station
// running on its own virtual display, which has no window to look at.
//   screenshot <file.png> [display]       (default: $DISPLAY)
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <png.h>

#include <cstdio>
#include <vector>

namespace {

// Counts the zero bits below the lowest set bit of a colour mask, the distance that brings the
// channel down to bit 0: 0xFF0000 gives 16, 0xFF gives 0. A zero mask gives 0; without that test
// the loop would not end.
int Shift(unsigned long mask)
{
    int shift = 0;
    while (mask != 0 && (mask & 1) == 0) {
        mask >>= 1;
        ++shift;
    }
    return shift;
}

// Expects rgb to hold w * h * 3 bytes, row after row from the top, with no padding between rows.
bool WritePng(const char* path, int w, int h, const std::vector<unsigned char>& rgb)
{
    FILE* file = std::fopen(path, "wb");
    if (file == nullptr)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    // libpng reports its errors by jumping back to this setjmp, so a failed allocation and a
    // failed write share one cleanup.
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, w, h, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < h; ++y)
        png_write_row(png, const_cast<png_bytep>(&rgb[static_cast<size_t>(y) * w * 3]));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Closing flushes what stdio still buffers, so a full disk may show up here first.
    return std::fclose(file) == 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: %s <file.png> [display]\n", argv[0]);
        return 2;
    }
    Display* display = XOpenDisplay(argc == 3 ? argv[2] : nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "screenshot: cannot open the display\n");
        return 1;
    }
    const Window root = DefaultRootWindow(display);
    XWindowAttributes attributes;
    XGetWindowAttributes(display, root, &attributes);
    XImage* image = XGetImage(display, root, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
    if (image == nullptr) {
        std::fprintf(stderr, "screenshot: cannot read the screen\n");
        XCloseDisplay(display);
        return 1;
    }
    const int w = image->width, h = image->height;
    const int rs = Shift(image->red_mask), gs = Shift(image->green_mask), bs = Shift(image->blue_mask);
    // The cast comes first so that the product is computed in size_t, not int.
    std::vector<unsigned char> rgb(static_cast<size_t>(w) * h * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            // Three bytes per pixel: with w = 640, pixel (2, 1) starts at (640 + 2) * 3 = 1926.
            unsigned char* out = &rgb[(static_cast<size_t>(y) * w + x) * 3];
            out[0] = static_cast<unsigned char>((pixel & image->red_mask) >> rs);
            out[1] = static_cast<unsigned char>((pixel & image->green_mask) >> gs);
            out[2] = static_cast<unsigned char>((pixel & image->blue_mask) >> bs);
        }
    // The pixels are copied by now, so the image and the connection can go before the file is
    // written.
    XDestroyImage(image);
    XCloseDisplay(display);
    if (!WritePng(argv[1], w, h, rgb)) {
        std::fprintf(stderr, "screenshot: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
