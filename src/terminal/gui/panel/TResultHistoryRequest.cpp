/*
 * Runs one database job that loads results, copies them into the client's shared vectors and then
 * calls the view back. One shared_ptr result passes through three steps: the job fills it, the
 * completion callback hands it on, and the deferred draw call reads it.
 */
#include "terminal/gui/panel/TResultHistoryRequest.h"

#include "TApplication.h"
#include "TDBManager.h"
#include "TRNGManager.h"
#include "TRouletteBaseDBSrv.h"
#include "ThreadSafeProperty.h"
#include "terminal/round/TRouletteClient.h"
#include "terminal/gui/panel/TPanelBase.h"

uint64_t TResultHistoryRequest::Start(TRouletteClient* client, const TResultHistoryAsk& ask,
                                      tavik_sdl2::TLifeToken::Watch alive, std::function<void(const TResultHistory&)> onDraw)
{
    const std::string source = TRNGManager::GetCurrentID();
    TDBManager* db = TPanelBase::pDBMngr;
    if (db == nullptr || client == nullptr || source.empty() || tavik_sdl2::pApp == nullptr) {
        // Nothing to read: the views show no results.
        TResultHistory none;
        none.source = source;
        // This path calls onDraw before Start returns, on the caller's thread and without asking
        // alive.
        onDraw(none);
        return 0;
    }
    auto result = std::make_shared<TResultHistory>();
    result->source = source;
    return db->ExecuteAsync<TRouletteBaseDBSrv, void>(
        [client, ask, result](TRouletteBaseDBSrv* srv, IBPP::Statement&, IBPP::Transaction&) {
            if (ask.count > 0) {
                std::vector<int> numbers;
                std::vector<int> ids;
                srv->LoadWinNums(ask.count, result->source, numbers, ids);
                // The query has already filled local vectors, so the locks cover just the copying.
                // Both are held together, so a reader that takes both finds numbers and ids of the
                // same load.
                ScopedLock winLock(client->WinNumbers);
                ScopedLock idLock(client->GameIDs);
                (&client->WinNumbers).assign(numbers.begin(), numbers.end());
                (&client->GameIDs).assign(ids.begin(), ids.end());
                // Moved only after the shared copies are made, because the locals lose their
                // contents here.
                result->numbers = std::move(numbers);
                result->gameIds = std::move(ids);
            }
            if (ask.hotCold) {
                std::vector<int> order;
                srv->LoadHotCold(kStatisticsResults, result->source, order);
                ScopedLock lock(client->HotColdNumbers);
                (&client->HotColdNumbers).assign(order.begin(), order.end());
                result->hotCold = std::move(order);
            }
            if (ask.sharesCount > 0) {
                double* v = result->shares;
                result->sharesRead = srv->GetWinNumberStatistics(ask.sharesCount, v[0], v[1], v[2], v[3], v[4], v[5],
                                                                 result->source) == 0;
            }
        },
        [result, alive, onDraw](bool) {
            // On the database thread: the widgets are the draw thread's.
            if (tavik_sdl2::pApp == nullptr)
                return;
            // alive is asked inside the deferred call, because the view can go between the queuing
            // and the draw.
            tavik_sdl2::pApp->DeferToDraw([result, alive, onDraw]() {
                if (alive.Alive())
                    onDraw(*result);
            });
        },
        false, true, false);
}
