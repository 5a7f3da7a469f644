#include "THistoryBarPictures.h"

#include "guisan/image.hpp"
#include "terminal/gui/comp/TStyleNumberBar2.h"

void SetHistoryBarPictures(TStyleNumberBar2* bar, const std::string& pressedLook)
{
    if (bar == nullptr)
        return;
    // Pictures of the image cache: the cache keeps them for the bar. Each
    // setter is called by name: an indexed table of member-function pointers
    // is miscompiled by the compiler's instrumented (sanitizer) builds.
    const auto cached = [](const std::string& file) {
        gcn::Image* picture = gcn::Image::GetImage(file, true, 1);
        if (picture != nullptr && picture->ReferenceCount > 1)
            gcn::Image::decRef(picture);
        return picture;
    };
    const std::string pressed = "_" + pressedLook + ".png";
    bar->SetBlkImage(cached("BlkNum_full.png"));
    bar->SetRedImage(cached("RedNum_full.png"));
    bar->SetGrnImage(cached("GrnNum_full.png"));
    bar->SetBlkImageL(cached("BlkNumL_full.png"));
    bar->SetRedImageL(cached("RedNumL_full.png"));
    bar->SetGrnImageL(cached("GrnNumL_full.png"));
    bar->SetBlkNoBetsImage(cached("BlkNum_empty.png"));
    bar->SetRedNoBetsImage(cached("RedNum_empty.png"));
    bar->SetGrnNoBetsImage(cached("GrnNum_empty.png"));
    bar->SetBlkNoBetsImageL(cached("BlkNumL_empty.png"));
    bar->SetRedNoBetsImageL(cached("RedNumL_empty.png"));
    bar->SetGrnNoBetsImageL(cached("GrnNumL_empty.png"));
    bar->SetBlkDownImage(cached("BlkNum" + pressed));
    bar->SetRedDownImage(cached("RedNum" + pressed));
    bar->SetGrnDownImage(cached("GrnNum" + pressed));
    bar->SetBlkDownImageL(cached("BlkNumL" + pressed));
    bar->SetRedDownImageL(cached("RedNumL" + pressed));
    bar->SetGrnDownImageL(cached("GrnNumL" + pressed));
    bar->SetEmptyImage(nullptr);
    bar->SetVertical(false);
    bar->SetRedBlackOffset(0);
}
