/*
 * Runs the arm, confirm and reset cycle of a button whose state is held in its current action id.
 * Each press re-enters action, which looks for the suffix in that id, swaps it for the next one
 * and changes the caption. One timed task, running once a second, serves both the countdown and
 * the later return to rest. The application's task manager deletes that task, so the stored
 * pointer is checked through TaskRegistered before it is used to stop or restart the task.
 */
#include "TStyleConfirmButton2.h"

#include "MyUtilsTime.h"
#include "TApplication.h"
#include "TTaskAdapters.h"
#include "TWidgetSupport.h"

using tavik_sdl2::pApp;

TStyleConfirmButton2::TStyleConfirmButton2(const std::string& caption, const gcn::Color& textColor,
                                           const std::string& clickSound)
    : TStyleButton2(caption, textColor, clickSound)
{
}

TStyleConfirmButton2::~TStyleConfirmButton2()
{
    // The task calls back into this object, so it must be gone before the button is.
    if (TaskRegistered()) {
        pCancelTask->Disable();
        pApp->RemoveTimedTask(pCancelTask, true);
    }
    pCancelTask = nullptr;
}

bool TStyleConfirmButton2::TaskRegistered() const
{
    return pCancelTask != nullptr && pApp != nullptr &&
           pApp->IsTimedTaskValid(pCancelTask, tavik_sdl2::TASK_NORMAL);
}

void TStyleConfirmButton2::setActionEventId(const std::string& commandId)
{
    // The bare id is kept apart because each state builds its own id from it.
    mNativeEventId = commandId;
    gcn::Button::setActionEventId(commandId + "_PRESS1");
}

void TStyleConfirmButton2::SetId(const std::string& id)
{
    gcn::Button::setActionEventId(id);
    sTmpEventId = id;
}

bool TStyleConfirmButton2::isInConfirmation() const
{
    // True during the countdown and also while the confirmation caption is showing.
    return pCancelTask != nullptr && pCancelTask->IsEnabled();
}

void TStyleConfirmButton2::PressByKey()
{
    if (!isEnabled())
        return;
    // The event carries the current id, so a key takes the same path through the states as a
    // touch.
    gcn::ActionEvent press(this, getActionEventId());
    action(press);
}

void TStyleConfirmButton2::action(const gcn::ActionEvent& actionEvent)
{
    if (!isEnabled() || !isVisible())
        return;
    const std::string& id = actionEvent.getId();
    if (id.find("_PRESS1") != std::string::npos) {
        // The resting texts are captured at the first arming only; by a later one the caption is
        // already stored.
        if (mAfterThirdPressCaption.empty()) {
            mAfterThirdPressCaption = getCaption();
            mNativeLine2 = getCaption2();
            mWasLine2Visible = Line2Visible;
        }
        widgets::PlaySound(ClickSound);
        SetId(mNativeEventId + "_PRESS2");
        setCaption(mAfterFistPressCaption, 0);
        if (pApp == nullptr)
            return;
        // A task left from an earlier cycle goes first, so two timers never change the same
        // caption.
        if (TaskRegistered()) {
            pCancelTask->Disable();
            pApp->RemoveTimedTask(pCancelTask, true);
        }
        pCancelTask = new tavik_sdl2::TtthMemberLarge<TStyleConfirmButton2, void>(
            this, &TStyleConfirmButton2::OnCancelTimer, 1000, tavik_sdl2::TTimedTaskHandler::EXECUTE_COUNT, nullptr,
            "TStyleConfirmButton2::OnCancelTimer, 1000");
        pApp->AddTimedTask(pCancelTask, tavik_sdl2::TASK_NORMAL);
        pCancelTask->SetExecutionsLimit(6);
        pCancelTask->EnableAndExecuteImmediate();
    } else if (id.find("_PRESS2") != std::string::npos) {
        widgets::PlaySound("menu_validate.wav");
        // The owner receives the bare id, which matches none of the branches here.
        SetId(mNativeEventId);
        generateAction();
        SetId(mNativeEventId + "_PRESS3");
        setCaption(mAfterSecondPressCaption, 0);
        Line2Visible = false;
        if (TaskRegistered()) {
            pCancelTask->SetExecutionsLimit(1);
            pCancelTask->Enable();
        }
    } else if (id.find("_PRESS3") != std::string::npos) {
        // A press during the confirmation delivers nothing; it only brings the return to rest
        // forward.
        if (TaskRegistered()) {
            pCancelTask->SetExecutionsLimit(1);
            pCancelTask->EnableAndExecuteImmediate();
        }
    }
}

void TStyleConfirmButton2::OnCancelTimer(tavik_sdl2::TTimedTaskHandler* task, void* /*userData*/)
{
    // With a limit of 6 the first run has counter 0 and shows 6 - 0 - 1 = 5; the run with counter
    // 5 gives 0 and resets the button. A limit of 1 gives 0 on its first run.
    int64_t left = static_cast<int64_t>(task->GetExecutionLimit()) - static_cast<int64_t>(task->GetExecutionCounter()) - 1;
    setCaption2(MyUtils::int2str(left) + " " + mSecondsWord);
    if (left != 0) {
        Line2Visible = true;
        return;
    }
    SetId(mNativeEventId + "_PRESS1");
    setCaption(mAfterThirdPressCaption, 0);
    setCaption2(mNativeLine2);
    Line2Visible = mWasLine2Visible;
    // The task manager deletes the task after this, its last run.
    pCancelTask = nullptr;
}
