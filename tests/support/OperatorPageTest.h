#pragma once
// A fixture for the operator menu's pages: a fresh station database, an
// application drawing with the software renderer on the test thread, and
// the steps that let the pages' tasks, deferred queries and fades run.
//
//   class MyTest : public OperatorPageTest {
//       void SetUp() override { Prepare(); tdb.Exec(...); Start(); }
//   };
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "TGameDBSrv.h"
#include "support/DBGuiTestApplication.h"
#include "support/PanelStatics.h"
#include "support/WidgetHarness.h"
#include "terminal/gui/widgets/TDBDataSet.h"
#include "terminal/gui/widgets/TDBField.h"
#include "terminal/gui/panel/TPanelBase.h"

class OperatorPageTest : public ::testing::Test {
protected:
    // Before the application starts: rows written now are there from the first read.
    void Prepare()
    {
        ResetPanelStatics();
        std::filesystem::copy_file(WidgetHarness::kFont, h.dir / "AppFont.ttf");
    }
    void Start()
    {
        ASSERT_EQ(0, app.Start());
        TPanelBase::pDBMngr = app.DBManager();
        app.lockDrawMutex();
    }
    void TearDown() override
    {
        app.unlockDrawMutex();
        ResetPanelStatics();
    }
    // Fades, queued tasks and deferred refreshes, with the clock moved.
    void Settle(int turns = 3)
    {
        for (int i = 0; i < turns; ++i) {
            h.RunActions();
            h.Advance(250);
            h.RunTasks();
            h.Frame();
            h.Logic();
        }
    }
    // A field of every row as the grid prints it (money columns in the
    // money format); "<null>" where the row lacks it.
    static std::vector<std::string> Column(TDBDataSet* data, const std::string& field, bool money = false)
    {
        std::vector<std::string> out;
        for (data->First(); data->RowCursor < data->Rows.size(); data->Next()) {
            TDBField* value = data->GetFieldByName(field);
            out.push_back(value != nullptr ? value->asString(money) : std::string("<null>"));
        }
        return out;
    }

    // A station of the group as the stations page lists it, remote
    // controlled and standalone.
    static TGameDBSrv::Instance StationInstance(const std::string& id, int number)
    {
        TGameDBSrv::Instance station;
        station.ID = id;
        station.Type = "TERMINAL";
        station.Number = number;
        station.Features = {"REMOTE_CONTROL", "STANDALONE"};
        return station;
    }

    TempDatabase tdb;
    DBGuiTestApplication app{tdb.Path()};
    WidgetHarness h{app, 1280, 1024};
};
