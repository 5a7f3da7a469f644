#pragma once
// The base of every setup page of the operator menu: a frame with a title,
// a Save button that only an operator key in with the page's right enables
// and an
// Exit button, factories for text fields, on/off switches and value
// sliders bound to parameters, and the saving of the page's parameters for
// this station or for all of them. Controls change values in memory only;
// nothing reaches the database until the page saves.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "terminal/gui/operator/TMenuPanelBase.h"
#include "terminal/gui/operator/TSetupParams.h"

namespace tavik_sdl2 {
class TAppParam;
class TActionHandler;
}
class TDBEdit;
class TDBButton;
class TStyleSlider;

class TSetupBase : public TMenuPanelBase, public gcn::FocusListener {
public:
    TSetupBase(gcn::Container* parent, int x, int y, int width, int height);
    ~TSetupBase() override;

    void logic() override;
    // An editor shown over the whole page hides what lies under it: only
    // the editor and what is drawn over it are drawn.
    void drawChildren(gcn::Graphics* graphics) override;
    void action(const gcn::ActionEvent& actionEvent) override;
    int Show() override;
    int OnHide() override;
    void OnMenuLanguageChange() override;

    // A non-empty text refuses the save and is shown as the error.
    virtual std::string BeforeSaveData(const std::string& clientID);
    virtual void AfterSaveData(const std::string& clientID);
    virtual void AfterRefreshData();
    // True when the station needs a restart after the save.
    virtual bool Save(bool showMessage);
    // True when every parameter was stored for all stations.
    virtual bool SaveForAll(bool showMessage);
    virtual int Refresh();
    virtual int Defaults();
    void focusGained(const gcn::Event& event) override;
    void focusLost(const gcn::Event&) override {}

    int SetCaption(const std::string& text);
    TDBEdit* AddTextEdit(const std::string& caption, tavik_sdl2::TAppParam* param, int x, int y, int w, int h,
                         int textType, int captionWidth);
    TDBButton* AddCheckBox(const std::string& caption, tavik_sdl2::TAppParam* param, int x, int y, int w, int h,
                           int captionWidth);
    TStyleSlider* AddValueSelect(const std::string& caption, tavik_sdl2::TAppParam* param, int x, int y, int w,
                                 int h, int captionWidth, bool vertical, bool stringValued);
    // The slider with its caption lines moved so that it stands at (x, y).
    void MoveValueSelect(TStyleSlider* slider, int x, int y);
    int AddValue2ValueSelect(TStyleSlider* slider, const std::string& caption, const std::string& strValue,
                             int intValue);
    void PanelDemandRestart(const std::set<std::string>& takenAtOnce = {});
    // An operator key is in now that holds one of the page's rights: the
    // page's own, or those of the setup page it stands on. A key taken out
    // holds none, nor does a page without a right.
    bool KeyAuthenticated() const;
    // The rights any one of which lets a key save this page.
    void SaveNeedsRight(std::initializer_list<int> rights) { mSaveRights = rights; }
    const TSetupParams& Parameters() const { return Params; }
    // Whether the last Save or SaveForAll stored everything it had to.
    bool LastSaveOk() const { return mLastSaveOk; }

    // The room between a value select's caption and its left arrow, and
    // the least room between the caption and the page's left edge (its
    // frame).
    static constexpr int kCaptionGap = 6;
    static constexpr int kCaptionMargin = 8;
    // The caption of a Save button.
    static const gcn::Color kSaveTextColor;
    // The Save button's second line while no card with the page's right is in.
    static const char* const kNoKeyCaption;

    // The largest value a number field takes unless the setting it edits
    // is read wider.
    static constexpr int64_t kFieldTop = 2147483647;
    // A number field's value as the page would store it; a field bound to
    // no setting holds nothing to check.
    struct NumberField {
        bool present = false;
        int64_t value = 0;
    };
    // The field's whole number of 0 up to `top`, or false with the reason
    // it has none (empty, not a whole number, larger than `top`), the field
    // named by its caption.
    static bool FieldNumber(const TDBEdit* edit, NumberField& field, std::string& refusal, int64_t top = kFieldTop);
    // The field's caption as the page shows it.
    static std::string FieldName(const TDBEdit* edit);

    TStyleLabel* pLblCaption = nullptr;
    TStyleLabel* pLblSubCaption = nullptr;
    TStyleButton2* pBtnOK = nullptr;
    TStyleButton2* pBtnExit = nullptr;
    bool bSkipRefreshAtShow = false;
    gcn::Container* mpParent = nullptr;

protected:
    // The logic thread lets the draw thread go on while it waits for the
    // database, and always takes the lock back.
    class DrawUnlocked {
    public:
        DrawUnlocked();
        ~DrawUnlocked();
        DrawUnlocked(const DrawUnlocked&) = delete;
        DrawUnlocked& operator=(const DrawUnlocked&) = delete;
    };

    // Enter on the on-screen keyboard while this page has the focus.
    void OnKeyboardKey(void* data);
    bool FocusIsOnPage();
    void AskForKey();
    // Every control of the page, its foot row and the editors over it left
    // out, moved to the height the map gives for its own: a sparser
    // arrangement pulled together for a lower screen.
    void MoveRows(const std::function<int(int)>& map);
    // "ERROR" and the names of the parameters not stored.
    void ShowNotSaved(const TSetupParams::Result& result);
    TStyleLabel* AddCaptionLabel(const std::string& caption, int x, int y, int w, int h);

    TSetupParams Params;
    // Names AfterSaveData could not store (a page's own editors): the save
    // then reports them instead of "PARAMETERS SAVED!".
    std::vector<std::string> mAfterSaveFailures;
    bool mLastSaveOk = false;
    tavik_sdl2::TActionHandler* mKeyboardHandler = nullptr;
    tavik_sdl2::TActionHandler* mKeyInHandler = nullptr;
    std::vector<int> mSaveRights;

private:
    // A field's digits typed after a refused minus sign: the save refuses
    // them, naming the field.
    std::string MinusRefusal() const;
    // Why the save is refused; empty when it is not.
    std::string Refusal(const std::string& clientID);

    // Each field where a minus sign was refused, with its text then; gone
    // once the field is emptied or the page reads the stored values.
    std::map<const TDBEdit*, std::string> mMinusTyped;
};
