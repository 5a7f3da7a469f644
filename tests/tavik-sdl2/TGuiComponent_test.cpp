// Drawable components on a software-rendered window: fades driven by a
// hand-set clock, opacity passed to children, rotation, parent offsets,
// blend modes and the child list, checked by reading pixels back.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdio>
#include <memory>

#include "support/SoftwareWindowTest.h"
#include "TGuiComponent.h"
#include "Ticks.h"

using namespace tavik_sdl2;

namespace {

// Counts the hooks and logic calls that a component receives, and opens the protected texture and
// fade to the tests. The fade, draw and logic overrides also call the base, so the component's own
// behaviour stays in effect while it is observed.
class ProbeComponent : public TGuiComponent {
public:
    ProbeComponent(const std::string& name, int x = 0, int y = 0, int w = 10, int h = 10, int loadResult = 0)
        : TGuiComponent(nullptr, x, y, w, h, name), mLoadResult(loadResult)
    {
    }
    int load() override
    {
        ++loads;
        return mLoadResult;
    }
    void onShow() override { ++shows; }
    void onHide() override { ++hides; }
    void OnFadeInEnd() override
    {
        ++fadeInEnds;
        TGuiComponent::OnFadeInEnd();
    }
    void OnFadeOutEnd() override
    {
        ++fadeOutEnds;
        TGuiComponent::OnFadeOutEnd();
    }
    void draw() override
    {
        // Taken during the draw, because the parent's opacity is in mAlpha only for that time;
        // alpha() gives the component's own value again afterwards.
        drawnAlpha = mAlpha;
        TGuiComponent::draw();
    }
    void mainLogic() override
    {
        ++logicRuns;
        TGuiComponent::mainLogic();
    }
    void SetTexture(SDL_Texture* texture) { mpTargetTexture = texture; }
    const TAnimation& Fade() const { return mFadeAnimation; }

    int loads = 0, shows = 0, hides = 0, fadeInEnds = 0, fadeOutEnds = 0, logicRuns = 0;
    // Outside the range of opacities, so a component that was never drawn cannot pass for a
    // transparent one.
    int drawnAlpha = -1;

private:
    // What load() answers; -1 plays a component that fails to load.
    int mLoadResult;
};

class TGuiComponentTest : public SoftwareWindowTest {
protected:
    SDL_Texture* Texture(int w, int h, Uint8 r, Uint8 g, Uint8 b)
    {
        return Keep(MakeTexture(renderer, w, h, r, g, b));
    }
    void Clear()
    {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
    }
};

TEST_F(TGuiComponentTest, FadeInThenFadeOutHalfwayGoesBackFromTheOpacityReached)
{
    ManualTicks clock(1000);
    ProbeComponent c("c");
    // Hides it without calling onHide, so the counts below come from the fades alone.
    c._setVisible(false);
    c.fadeIn();
    EXPECT_TRUE(c.isVisible());
    EXPECT_EQ(1, c.shows);
    EXPECT_EQ(0, c.alpha());
    EXPECT_TRUE(c.mFadingIn);

    clock.Set(1250);
    c.drawLogic();
    // A full fade takes 500 ms. After 250 ms the opacity is 255 * 250 / 500 = 127.5, cut to 127.
    EXPECT_EQ(127, c.alpha());

    // A second fade-in while one runs changes nothing.
    c.fadeIn();
    c.drawLogic();
    EXPECT_EQ(127, c.alpha());

    // The way back starts from 127 and takes only the 250 ms spent so far, from 1250 to 1500.
    // Halfway, at 1375, 63 is left. Starting from 255 instead would make the component flash.
    c.fadeOut();
    EXPECT_TRUE(c.mFadingOut);
    EXPECT_FALSE(c.mFadingIn);
    c.drawLogic();
    EXPECT_EQ(127, c.alpha());
    clock.Set(1375);
    c.drawLogic();
    EXPECT_EQ(63, c.alpha());
    clock.Set(1500);
    c.drawLogic();
    EXPECT_EQ(0, c.alpha());
    EXPECT_TRUE(c.isVisible());
    // The end is seen in the first frame after the 500 ms.
    clock.Set(1501);
    c.drawLogic();
    // Hiding is the work of the fade's end and not of opacity 0: at 1500 the component was
    // transparent but still visible.
    EXPECT_FALSE(c.isVisible());
    EXPECT_EQ(1, c.hides);
    EXPECT_EQ(1, c.fadeOutEnds);
    EXPECT_EQ(0, c.fadeInEnds);
    EXPECT_EQ(0, c.alpha());
    EXPECT_FALSE(c.mFadingIn || c.mFadingOut);
    EXPECT_EQ(ASTATE_READY, c.Fade().state(2000));

    // Shown again without a fade it stays transparent.
    c.Show();
    EXPECT_EQ(0, c.alpha());
}

TEST_F(TGuiComponentTest, FadeInWhileFadingOutReversesIt)
{
    ManualTicks clock(1000);
    ProbeComponent c("c");
    c.fadeOut();
    clock.Set(1100);
    c.drawLogic();
    // 100 of 500 ms have gone, which leaves 255 * 0.8 = 204.
    EXPECT_EQ(204, c.alpha());
    // Back up from 204: the way back takes as long as the way down took.
    c.fadeIn();
    c.drawLogic();
    EXPECT_EQ(204, c.alpha());
    clock.Set(1150);
    c.drawLogic();
    // The way up covers 51 steps in 100 ms, so after 50 ms it is at 204 + 25.5, cut to 229.
    EXPECT_EQ(229, c.alpha());
    clock.Set(1201);
    c.drawLogic();
    EXPECT_EQ(1, c.fadeInEnds);
    // The fade-out was broken off, so neither its end hook nor onHide may be called.
    EXPECT_EQ(0, c.fadeOutEnds);
    EXPECT_EQ(255, c.alpha());
    EXPECT_TRUE(c.isVisible());
    EXPECT_EQ(0, c.hides);
}

TEST_F(TGuiComponentTest, FadeRestoresTheTextureBlendMode)
{
    ManualTicks clock(1000);
    ProbeComponent c("c");
    c.SetTexture(Texture(4, 4, 255, 255, 255));
    c.setBlendMode(TGuiComponent::BLEND_ADD);
    c.fadeIn();
    // Opacity needs normal blending to show, so the fade switches the mode for its duration and
    // puts BLEND_ADD back at its end.
    EXPECT_EQ(TGuiComponent::BLEND_BLEND, c.getBlendMode());
    clock.Set(1501);
    c.drawLogic();
    EXPECT_EQ(TGuiComponent::BLEND_ADD, c.getBlendMode());
    EXPECT_EQ(255, c.alpha());
}

TEST_F(TGuiComponentTest, ParentOpacityMultipliesIntoChildrenForTheFrameOnly)
{
    Clear();
    ProbeComponent* parent = new ProbeComponent("parent", 0, 0, 64, 64);
    ProbeComponent* child = new ProbeComponent("child", 8, 8, 16, 16);
    child->SetTexture(Texture(16, 16, 255, 255, 255));
    // Without blending the texture's alpha would not affect the colour written, and the pixel
    // check would say nothing about opacity.
    child->setBlendMode(TGuiComponent::BLEND_BLEND);
    ASSERT_EQ(child, parent->AddComponent(child));
    parent->setAlpha(128);
    child->setAlpha(200);
    parent->draw();
    // 200 * 128 / 255 is 100.4, cut to 100. White at that opacity over black gives a red value of
    // about 100 as well.
    EXPECT_EQ(100, child->drawnAlpha);
    EXPECT_EQ(200, child->alpha());
    uint32_t pixel = ReadPixel(renderer, 10, 10);
    EXPECT_NEAR(100, Red(pixel), 1);
    delete parent; // deletes the child too
}

TEST_F(TGuiComponentTest, NegativeAngleDrawsUnrotated)
{
    // The bar covers x 10 to 53 and y 28 to 35, with its centre at (32, 32). Lying flat it holds
    // (12, 31) and (51, 31); turned upright it holds (31, 12) instead.
    ProbeComponent c("bar", 10, 28, 44, 8);
    c.SetTexture(Texture(44, 8, 0, 255, 0));
    auto greenAt = [&](int x, int y) { return Green(ReadPixel(renderer, x, y)) > 128; };

    for (double angle : {0.0, -45.0}) {
        Clear();
        c.setAngle(angle);
        c.draw();
        EXPECT_TRUE(greenAt(12, 31)) << angle;
        EXPECT_TRUE(greenAt(51, 31)) << angle;
        EXPECT_FALSE(greenAt(31, 12)) << angle;
    }
    // A positive angle does turn it: upright about its centre.
    Clear();
    c.setAngle(90.0);
    c.draw();
    EXPECT_FALSE(greenAt(12, 31));
    EXPECT_TRUE(greenAt(31, 12));
}

TEST_F(TGuiComponentTest, ChildPositionIsAnOffsetFromItsParent)
{
    ProbeComponent* parent = new ProbeComponent("parent", 20, 20, 30, 30);
    ProbeComponent* child = new ProbeComponent("child", 5, 5, 4, 4);
    child->SetTexture(Texture(4, 4, 0, 0, 255));
    parent->AddComponent(child);
    EXPECT_EQ(parent, child->getParent());

    child->setX(10);
    EXPECT_EQ(10, child->mOrigPosX);
    Clear();
    parent->draw();
    // setX on a child changes its offset, while getX after a draw gives the place in the window:
    // 20 + 10 = 30, and 20 + 5 = 25 down. Moving the parent to 40 then takes the child to 50 with
    // its offset untouched.
    EXPECT_EQ(30, child->getX());
    EXPECT_EQ(25, child->getY());
    EXPECT_GT(Blue(ReadPixel(renderer, 31, 26)), 128);

    parent->setX(40);
    Clear();
    parent->draw();
    EXPECT_EQ(50, child->getX());
    EXPECT_GT(Blue(ReadPixel(renderer, 51, 26)), 128);
    EXPECT_EQ(0, Blue(ReadPixel(renderer, 31, 26)));
    delete parent;
}

TEST_F(TGuiComponentTest, BlendModeNumbering)
{
    ProbeComponent c("c");
    EXPECT_EQ(0, c.getBlendMode()); // no texture
    // With no texture there is nothing to hold the mode, so the call leaves no trace.
    c.setBlendMode(TGuiComponent::BLEND_ADD);
    EXPECT_EQ(0, c.getBlendMode());

    c.SetTexture(Texture(2, 2, 1, 1, 1));
    for (int mode : {0, 1, 2, 3}) {
        c.setBlendMode(mode);
        EXPECT_EQ(mode, c.getBlendMode());
    }
    c.setBlendMode(7); // ignored
    EXPECT_EQ(3, c.getBlendMode());
    // Set past the component, directly on the texture: getBlendMode reads the texture's real mode
    // and answers -1 for one outside its numbering.
    SDL_SetTextureBlendMode(c.GetTargetTexture(), SDL_BLENDMODE_MUL);
    EXPECT_EQ(-1, c.getBlendMode());
}

TEST_F(TGuiComponentTest, ChildListOperations)
{
    ProbeComponent parent("parent");
    // The children are on the heap because the parent deletes those it still holds. The duplicate
    // can live on the stack, as it is refused and never owned.
    ProbeComponent* a = new ProbeComponent("a");
    ProbeComponent* b = new ProbeComponent("");
    ProbeComponent* c = new ProbeComponent("");
    ProbeComponent* broken = new ProbeComponent("broken", 0, 0, 1, 1, -1);
    ProbeComponent duplicate("a");

    EXPECT_EQ(nullptr, parent.AddComponent(nullptr));
    EXPECT_EQ(a, parent.AddComponent(a));
    EXPECT_EQ(1, a->loads);
    testing::internal::CaptureStdout();
    EXPECT_EQ(nullptr, parent.AddComponent(&duplicate));
    EXPECT_EQ(b, parent.AddComponent(b));
    EXPECT_EQ(c, parent.AddComponent(c)); // empty names never clash
    EXPECT_EQ(broken, parent.AddComponent(broken));
    std::fflush(stdout);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(std::string::npos, out.find("application::Component \"a\" already exists in module \"parent\".\n"));
    EXPECT_NE(std::string::npos, out.find("application::load() error for broken while adding on \"parent\".\n"));
    // The name is checked before loading, so a refused component is neither loaded nor given a
    // parent.
    EXPECT_EQ(0, duplicate.loads);
    EXPECT_EQ(nullptr, duplicate.getParent());
    EXPECT_TRUE(parent.FindComponent(broken)); // kept despite its load

    EXPECT_EQ(a, parent.FindComponentByName("a"));
    // Two children have an empty name, yet a search for it finds neither.
    EXPECT_EQ(nullptr, parent.FindComponentByName(""));
    EXPECT_FALSE(parent.BringComponentToFront(&duplicate));
    EXPECT_FALSE(parent.SendComponentToBack(nullptr));

    // mainLogic reaches every child, visible or not.
    b->Hide();
    parent.mainLogic();
    EXPECT_EQ(1, a->logicRuns);
    EXPECT_EQ(1, b->logicRuns);

    // Removed without delete: out of the list, parent kept.
    testing::internal::CaptureStdout();
    EXPECT_TRUE(parent.RemoveComponent("a", false));
    EXPECT_FALSE(parent.RemoveComponent("a", false));
    EXPECT_TRUE(parent.RemoveComponent(broken, true));
    std::fflush(stdout);
    out = testing::internal::GetCapturedStdout();
    EXPECT_NE(std::string::npos, out.find("application::Dropping component a from parent\n"));
    EXPECT_FALSE(parent.FindComponent(a));
    EXPECT_EQ(&parent, a->getParent());
    // Removal without delete hands the component back to the caller, who must free it. The parent
    // still deletes b and c.
    delete a;
}

TEST_F(TGuiComponentTest, ShowAndHideCallTheirHooksOnChangeOnly)
{
    ProbeComponent c("c");
    // The component starts visible, so this is no change and the hook stays silent.
    c.Show();
    EXPECT_EQ(0, c.shows);
    c.Hide();
    c.Hide();
    EXPECT_EQ(1, c.hides);
    // Sets the flag alone and bypasses onShow.
    c._setVisible(true);
    EXPECT_TRUE(c.isVisible());
    EXPECT_EQ(0, c.shows);
}

TEST_F(TGuiComponentTest, DestPosRecordsTheDirection)
{
    ProbeComponent c("c", 50, 50);
    // From (50, 50) the target lies to the right and further up, so x grows and y does not.
    c.setDestPos(80, 10);
    EXPECT_TRUE(c.mIncreaseX);
    EXPECT_FALSE(c.mIncreaseY);
    EXPECT_EQ(80, c.mDestPosX);
    c.setDestRect(SDL_Rect{1, 2, 3, 4});
    SDL_Rect rect = c.getDestRect();
    EXPECT_EQ(1, rect.x);
    EXPECT_EQ(4, rect.h);
}

} // namespace
