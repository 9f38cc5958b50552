/*
 * Fills the view through a chain of callbacks: OnEnable starts a load, Attempt waits for the
 * backend client, FetchBoard asks for the entries, HandleBoard clears the old drawing and Continue
 * draws one entry per call. The chain shares load_, which holds the attempt count, the fetched
 * entries and the next step. Each callback carries the id of the load it was made for and does
 * nothing unless Current says that load still runs. Failed either schedules another Attempt or
 * drops load_, which ends the chain.
 */
#include "social/leaderboard/LeaderBoardManager.h"

#include <array>

#include "core/save/VLPlayerData.h"
#include "core/services/BeamableManager.h"
#include "core/services/Global.h"
#include "core/singletons/WaitAndExecute.h"
#include "core/util/LargeNumberHelper.h"
#include "core/util/StringUtility.h"
#include "engine/Engine.h"
#include "engine/Guard.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "social/leaderboard/LeaderboardElement.h"

namespace vellora {

namespace {

// The one status that Failed answers with another attempt.
constexpr int NotFound = 404;

}  // namespace

// The card is filled first because it needs no request. Replacing load_ and raising loads_ gives
// the new load a fresh id, so answers still due for an earlier load fail the Current check.
void LeaderBoardManager::OnEnable() {
    UpdateUserCard();
    load_ = std::make_unique<Load>();
    load_->id = ++loads_;
    Attempt();
}

// Without load_ Current is false for any id, so answers that come later are ignored and a waiting
// retry does not start.
void LeaderBoardManager::OnDisable() { load_.reset(); }

void LeaderBoardManager::UpdateUserCard() {
    if (userAvatar && !Global::UserAvatar.empty()) userAvatar->SetArtFile(Global::UserAvatar);
    if (!playerData) return;
    if (usernameText) {
        // Only the name is escaped; the badge is added afterwards because its tag has to stay live
        // markup.
        usernameText->SetText(StringUtility::EscapeRichText(playerData->username()) +
                              (playerData->IsVerified() ? " <sprite=0>" : ""));
    }
    if (userLevelText) userLevelText->SetText("Level " + std::to_string(playerData->PlayerLastLevel()));
    if (userFollowersText) userFollowersText->SetText(LargeNumberHelper::LargeNumberShortner(playerData->follower()));
}

// Needs a running load. The attempt is counted before the request goes out, so Failed sees 1 after
// the first failure. The id is copied into the callbacks because load_ may be gone or replaced
// when they run.
void LeaderBoardManager::Attempt() {
    const std::uint64_t load = load_->id;
    ++load_->attempt;
    BeamableManager::Instance().Init(engine::Guard(*this,
                                                   [this, load] {
                                                       if (Current(load)) {
                                                           FetchBoard(*BeamableManager::Instance().backendClient);
                                                       }
                                                   }),
                                     engine::Guard(*this, [this, load](const platform::BackendError& error) {
                                         if (Current(load)) Failed(error);
                                     }));
}

// Callable from outside as well, hence the check for a running load.
void LeaderBoardManager::FetchBoard(platform::BackendService& api) {
    if (!load_) return;
    const std::uint64_t load = load_->id;
    api.GetBoard(boardId, 0, BoardSize,
                 engine::Guard(*this,
                               [this, load](const std::vector<platform::LeaderboardEntry>& board) {
                                   if (Current(load)) HandleBoard(board);
                               }),
                 engine::Guard(*this, [this, load](const platform::BackendError& error) {
                     if (Current(load)) Failed(error);
                 }));
}

// Callers check Current first, so load_ is set here. Both the board request and a single entry's
// statistics end up here: a 404 for one entry also restarts the chain at Attempt, and HandleBoard
// then draws from the start.
void LeaderBoardManager::Failed(const platform::BackendError& error) {
    if (error.status != NotFound) {
        engine::Log::Error("Unhandled leaderboard error: " + error.message);
        load_.reset();
        return;
    }
    // With maxRetries 5, failures 1 to 4 each wait for RetryDelay and the fifth gives up, so the
    // waits add up to at most 2 seconds.
    if (load_->attempt >= maxRetries) {
        engine::Log::Error(error.message);
        engine::Log::Error("The leaderboard failed to load: check the board id (leaderboard.board_id) \"" + boardId +
                           "\"");
        load_.reset();
        return;
    }
    const std::uint64_t load = load_->id;
    // The view can close or show again during the wait, so the id is checked once more before the
    // next attempt.
    WaitAndExecute::Instance().ExecuteAfterDelay(RetryDelay, engine::Guard(*this, [this, load] {
                                                     if (Current(load)) Attempt();
                                                 }));
}

void LeaderBoardManager::HandleBoard(const std::vector<platform::LeaderboardEntry>& board) {
    if (!load_) return;
    if (leaderboardEntries) {
        for (const auto& row : leaderboardEntries->Children()) engine::Engine::Current().Destroy(*row);
    }
    // A place stays hidden until Continue reaches its entry, so a board of two entries leaves the
    // third place hidden.
    for (const auto& place : {firstTopPlayer, secondTopPlayer, thirdTopPlayer}) {
        if (place) place->GetNode().SetActive(false);
    }
    const std::int64_t own = BeamableManager::Instance().userId();
    bool ranked = false;
    // Looks for the player up front, so that NoRank can be set at once. A ranked player's text is
    // set by Continue when it reaches that entry.
    for (const auto& entry : board) ranked = ranked || entry.gamerTag == own;
    if (userRankText && !ranked) userRankText->SetText(NoRank);
    // The entries are copied into the load because drawing them spans several later callbacks.
    load_->board = board;
    load_->next = 0;
    Continue();
}

// Steps 0 to rows - 1 are list rows and the next three are podium places. With 15 entries, steps 0
// to 14 are rows and 15 to 17 take entries 0 to 2 again. With 2 entries, step 4 has no entry (4 -
// 2 is not below 2) and is skipped. Steps with nothing to draw go round the loop; a drawn one
// leaves it and waits for its element.
void LeaderBoardManager::Continue() {
    Load& load = *load_;
    const std::array<engine::Ref<LeaderboardElement>, 3> podium{firstTopPlayer, secondTopPlayer, thirdTopPlayer};
    const std::size_t rows = load.board.size();
    while (load.next < rows + podium.size()) {
        // Advanced before Apply, so that the callback goes on with the following step, even if it
        // should run within the Apply call.
        const std::size_t step = load.next++;
        LeaderboardElement* element = nullptr;
        const platform::LeaderboardEntry* entry = nullptr;
        if (step < rows) {
            entry = &load.board[step];
            // The player's own entry goes to the card and gets no row. The podium steps make no
            // such check, so a player in the first three still appears there.
            if (entry->gamerTag == BeamableManager::Instance().userId()) {
                if (userRankText) userRankText->SetText(std::to_string(entry->rank));
                continue;
            }
            if (!leaderboardEntries || !LeaderboardItemTemplate) continue;
            engine::Node& row = engine::Engine::Current().Instantiate(*LeaderboardItemTemplate, *leaderboardEntries);
            row.SetActive(true);
            element = row.GetComponent<LeaderboardElement>();
        } else if (step - rows < rows) {
            entry = &load.board[step - rows];
            element = podium[step - rows].Get();
            if (element) element->GetNode().SetActive(true);
        }
        if (!element) continue;
        const std::uint64_t id = load.id;
        element->Apply(
            *entry, engine::Guard(*this, [this, id] {
                if (Current(id)) Continue();
            }),
            engine::Guard(*this, [this, id](const platform::BackendError& error) {
                if (Current(id)) Failed(error);
            }));
        // The callback may already have moved on or dropped the load, so nothing of it is touched
        // after Apply.
        return;
    }
    // Reached once the steps are used up; the load is finished and its entries are released.
    load_.reset();
}

}  // namespace vellora
