/*
 * Adds an id trial to a section: a TestingIDManager with its own data, a status line and a button.
 * A press runs the trial and then rewrites the status from the data.
 */
#include "scenes/mainmenu/developer/IdManagerSectionBuilder.h"

#include <memory>
#include <string>

#include "core/devtools/IDManagerData.h"
#include "core/devtools/TestingIDManager.h"
#include "engine/Guard.h"
#include "engine/Node.h"
#include "engine/ui/Text.h"
#include "scenes/mainmenu/developer/DeveloperRows.h"

namespace vellora {

namespace {

// Takes the first and last entries as they stand in the list, without sorting: a last id of 9 and
// a list of 4, 7, 9 give "Last id: 9, listed 4 to 9".
std::string Summary(const IDManagerData& ids) {
    std::string text = "Last id: " + std::to_string(IDManagerData::LastID());
    if (ids.Ids.empty()) return text + ", none listed";
    return text + ", listed " + std::to_string(ids.Ids.front()) + " to " + std::to_string(ids.Ids.back());
}

}  // namespace

void IdManagerSectionBuilder::Build(engine::Node& section, engine::Node&) {
    auto& trial = section.AddComponent<TestingIDManager>();
    // Has to be set before the button can be pressed, since the listener dereferences it for the
    // summary.
    trial.IdManagerData = std::make_shared<IDManagerData>();
    engine::Text& status = DeveloperRows::Status(section, "Status", "The trial makes 1,000 ids and deletes 0 to 999");
    DeveloperRows::Action(section, "RunButton", "Run the ID trial",
                          engine::Guard(trial, [&trial, &status] {
                              trial.RunTrial();
                              status.SetText(Summary(*trial.IdManagerData));
                          }));
}

}  // namespace vellora
