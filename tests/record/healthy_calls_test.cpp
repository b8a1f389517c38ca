// The shipped healthy radio's recorded calls, downloaded and shown as the record list shows
// them: every call has a record type, call way and call type the list names.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "radiosim/lib/scenario_text.h"
#include "record/record_columns.h"
#include "record/record_setting.h"
#include "support/record_sim.h"

namespace cw {
namespace {

TEST(HealthyScenarioCalls, ShowTheNamesOfTheRecordList) {
    radiosim::Scenario scenario;
    std::string error;
    ASSERT_TRUE(radiosim::loadScenarioFile(
        test::sourceDir() / "tools/radiosim/scenarios/healthy.txt", scenario, error))
        << error;
    test::RecordSim sim(scenario);
    ASSERT_EQ(sim.run(), kRecordDone);
    ASSERT_FALSE(sim.store.rows.empty());

    CRecordSetting s;
    ASSERT_EQ(s.LangReader.Open((test::sourceDir() / "data/record/Data/lang_en.lng").string()), 1);
    // Column, its language list, and how many entries name a value (the call way and call
    // type lists end with the filters' "any" entry, which no call may show).
    struct Named {
        int column;
        const char* list;
        int names;
    };
    for (const Named& n :
         {Named{1, "RecordType", 2}, Named{3, "CallWay", 3}, Named{5, "CallType", 3}}) {
        std::vector<std::string> names;
        for (int i = 0; i < n.names; ++i) names.push_back(s.GetLangItem(n.list, i));
        for (std::size_t row = 0; row < sim.store.rows.size(); ++row) {
            const std::string text =
                recordCellText(s, sim.store.rows[row], static_cast<int>(row), n.column);
            EXPECT_NE(std::find(names.begin(), names.end(), text), names.end())
                << n.list << " of call " << row + 1 << " shows \"" << text << "\"";
        }
    }
}

}  // namespace
}  // namespace cw
