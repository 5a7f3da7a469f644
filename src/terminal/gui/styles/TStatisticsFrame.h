#pragma once
// The statistics window a player opens from the player screen: the last
// results of the current wheel or RNG source, the hot and cold numbers, the
// frequency circle, the last win number and the colour and parity shares.
// A style frame only creates and places the widgets it shows; the base owns
// the data flow and the behaviour. Reads run on the database thread; the
// widgets are filled and captioned on the draw thread.
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "terminal/gui/operator/TMenuPanelBase.h"

class TStyleButton2;
class TStyleCircleBar;
class TStyleLabel;
class TStyleNumberBar;
class TStyleNumberBlock;
struct TResultHistory;
namespace gcn {
class SDLTrueTypeFont;
}

class TStatisticsFrame : public TMenuPanelBase {
public:
    TStatisticsFrame(gcn::Container* parent, const std::string& imageDir, int x, int y, int w, int h,
                     int lastNumbersCount);
    ~TStatisticsFrame() override;

    void draw(gcn::Graphics* graphics) override;
    void action(const gcn::ActionEvent& actionEvent) override;
    int Show() override;
    int Hide() override;
    int OnShow() override;
    virtual void OnLanguageChange() {}
    virtual bool TogleVisible();

    // A new result at the front, its data text beside it in the history.
    void addNumber(int number, const std::string& data);
    // The whole history at once (oldest first, with the game ids): one
    // read of the shares for an open frame, not one per number.
    void SetNumbers(const std::vector<int>& numbers, const std::vector<int>& gameIds);
    void addHotNumber(int number, const std::string& data);
    void addColdNumber(int number, const std::string& data);
    // Empties the blocks, the last-number display and the chart; the share
    // labels keep their texts.
    void ClearAll();
    // The hot and cold blocks from the hot and cold order (least frequent
    // first) with each number's hits among the results as "7x".
    void FillHotCold(const std::vector<int>& order, const std::vector<int>& results);
    // Reload the history and chart, or the shares, from the database.
    void updateCircleBar();
    void updateStatProcents();
    // The id of the last database read asked for (0 none).
    uint64_t LastRequest() const { return mLastRequest; }

    // The shares as shown: hundredths of a percent, each trio summing to
    // 10000 (red and odd take the rounding); false with no results.
    static bool ShareHundredths(const double shares[6], int out[6]);
    // A setting as a number (0 when unset); the wheel has a double zero.
    static int IntParam(const char* name);
    static bool DoubleZero() { return IntParam("IS_DOUBLE_ZERO") != 0; }
    // Takes every state picture off a button: only its caption shows.
    static void ClearLooks(TStyleButton2* button);

    int LastNumbersCount;
    TStyleNumberBlock* pInnerNumberBar = nullptr;
    TStyleNumberBlock* pHotNumberBar = nullptr;
    TStyleNumberBlock* pColdNumberBar = nullptr;
    TStyleCircleBar* pInnerCircleBar = nullptr;
    TStyleNumberBar* pLastWinNumber = nullptr;
    TStyleLabel* pNoticeNumStatPoll = nullptr;
    TStyleLabel* plRedStatCaption = nullptr;
    TStyleLabel* plGreenStatCaption = nullptr;
    TStyleLabel* plBlackStatCaption = nullptr;
    TStyleLabel* plRedStat = nullptr;
    TStyleLabel* plGreenStat = nullptr;
    TStyleLabel* plBlackStat = nullptr;
    TStyleLabel* plOddStatCaption = nullptr;
    TStyleLabel* plZeroStatCaption = nullptr;
    TStyleLabel* plEvenStatCaption = nullptr;
    TStyleLabel* plOddStat = nullptr;
    TStyleLabel* plZeroStat = nullptr;
    TStyleLabel* plEvenStat = nullptr;
    TStyleLabel* pHistoryLabel = nullptr;
    TStyleLabel* pHotNumbersLabel = nullptr;
    TStyleLabel* pColdNumbersLabel = nullptr;
    TStyleButton2* pBtnStatisticsClose = nullptr;
    TStyleButton2* pBtnStatisticsClose2 = nullptr;
    int FinalPosY;
    std::string imageDir;
    gcn::Font* pFont;
    bool IsUp = false;

protected:
    // A message in the player's language, or the default.
    static std::string Text(int messageId, const std::string& defaultText);
    static std::string Upper(int messageId, const std::string& defaultText);
    // A TrueType font of the style's image folder, owned by the frame.
    gcn::SDLTrueTypeFont* OwnFont(const std::string& file, int size);
    // A picture of the image cache by name; the frame gives its reference back.
    gcn::Image* CachedImage(const std::string& name);
    // A picture of the frame's image folder as its background; reported
    // and left out when it does not load.
    void LoadBackground(const std::string& file);
    // The notice on the count of results, centred in its place.
    void PlaceNotice(int x, int y, int w);
    TStyleNumberBlock* AddBlock(int x, int y, int w, int h, int rows, gcn::Font* font);
    // The three ball pictures as the normal set, and as the large set too.
    void SetTiles(TStyleNumberBlock* block, const std::string& black, const std::string& red,
                  const std::string& green, bool large);
    void SetLargeTiles(TStyleNumberBlock* block, const std::string& black, const std::string& red,
                       const std::string& green);
    TStyleLabel* AddTitle(const std::string& caption, int x, int y, int w, int h, const gcn::Color& colour,
                          unsigned int alignment, gcn::Font* font, bool shadow);
    // Six caption labels at (captionX, y0 + dy k) and six values at valueX,
    // in the order red, green, black, odd, zero, even; with a second column
    // the last three stand there, from y0 again.
    void AddShareLabels(int captionX, int valueX, int y0, int dy, gcn::Font* captionFont, gcn::Font* valueFont,
                        int secondCaptionX = -1, int secondValueX = -1);
    // A touch area with no picture that closes the frame; the picture set
    // only scales it.
    TStyleButton2* AddCloseStrip(int x, int y, int w, int h, const std::string& clickSound,
                                 TPanelButtonImages* images = pPanelBigButtons);
    void CaptionShares();
    // Each label that exists gets its message in capitals and the suffix.
    struct TLabelText {
        TStyleLabel* label;
        int messageId;
        const char* defaultText;
    };
    void CaptionUpper(std::initializer_list<TLabelText> labels, const std::string& suffix);
    // History and chart from a read; the shares when it brought them.
    void ApplyHistory(const TResultHistory& history);
    void ApplyShares(const TResultHistory& history);
    // The hot and cold blocks from a read: hits among its results as "7x".
    void ApplyHotCold(const TResultHistory& history);
    bool HasShareLabels() const;
    void Read(bool history, bool hotCold, bool shares, bool withGameIds);

    uint64_t mLastRequest = 0;

private:
    // A result into the chart, the history and the last-number display.
    void AddToViews(int number, const std::string& data);
    // An open frame reloads its shares and redraws its chart.
    void RefreshIfShown();

    std::vector<std::unique_ptr<gcn::SDLTrueTypeFont>> mFonts;
    std::vector<gcn::Image*> mCachedImages;
};
