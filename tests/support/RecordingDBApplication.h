#pragma once
// A database application for tests on a Base of the TDBApplication line: it
// never reboots, keeps its log lines and the database commands it was given,
// and runs the parts of a logic-loop turn on demand.
#include <mutex>
#include <string>
#include <unistd.h>
#include <vector>

#include "DBCommand.h"
#include "TParamMan.h"
#include "support/MinimalApplication.h"
#include "support/TempDatabase.h"
#include "support/TestApplicationEnd.h"

template <class Base>
class RecordingDBApplication : private NoRebootEnvironment, public Base {
public:
    // The log goes to <scratch>/<logName>_<pid>.log.
    explicit RecordingDBApplication(const std::string& logName) : NoRebootEnvironment(true)
    {
        const std::string file = TempDatabase::ScratchDir() + "/" + logName + "_" + std::to_string(getpid()) + ".log";
        tavik_sdl2::TLogManager::Init(file, nullptr, nullptr, false);
    }
    ~RecordingDBApplication() override { EndTestApplication(*this, destroyed); }

    int RunOnce() override { return 0; }
    int DrawOnce() override { return 0; }
    void Destroy() override
    {
        destroyed = true;
        Base::Destroy();
    }

    int _WriteLog(uint8_t color, tavik_sdl2::TLogType type, uint64_t gameId, const std::string& text) override
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            logLines.push_back(text);
        }
        return tavik_sdl2::TLogManager::_WriteLog(color, type, gameId, text);
    }

    bool OnDBCommand(const DBCommand& command, const std::string& callerID) override
    {
        const bool handled = Base::OnDBCommand(command, callerID);
        std::lock_guard<std::mutex> lock(mutex);
        commands.push_back(CommandRecord(command, handled));
        return handled;
    }

    int CountLog(const std::string& text)
    {
        std::lock_guard<std::mutex> lock(mutex);
        int count = 0;
        for (const std::string& line : logLines)
            count += line.find(text) != std::string::npos ? 1 : 0;
        return count;
    }

    // "COMMAND<-SENDER" for each command given so far (CommandRecord's form).
    std::vector<std::string> Commands()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return commands;
    }

    // The work of one logic-loop turn that the database layer takes part in.
    void Turn()
    {
        this->ExecuteDeferredMethods();
        this->ProcessActions();
        this->ExecuteActions(tavik_sdl2::ACTION_NORMAL);
        this->ProcessTasks(tavik_sdl2::TASK_NORMAL);
        tavik_sdl2::TParamMan::Poll();
        tavik_sdl2::TLogManager::Poll();
        this->ExecuteDeferredMethods();
    }

    // Returns once the database thread has run every request queued so far.
    void Flush()
    {
        this->DBManager()->ExecuteSync([](TGameDBSrv*, IBPP::Statement&, IBPP::Transaction&) {}, 0, false, false,
                                       false);
    }

    bool destroyed = false;

protected:
    virtual std::string CommandRecord(const DBCommand& command, bool /*handled*/)
    {
        return command.Command + "<-" + command.From;
    }

private:
    std::mutex mutex;
    std::vector<std::string> logLines;
    std::vector<std::string> commands;
};
