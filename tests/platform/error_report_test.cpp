/*
 * Checks that CErrorGathering holds back the reports of its own thread until the outermost one
 * ends, then passes them on as one under the first caption. Other threads report at once, and an
 * empty gathering reports nothing.
 */
#include "platform/error_report.h"

#include <gmock/gmock.h>

#include <string>
#include <thread>
#include <vector>

namespace tessavilan {
namespace {

using testing::ElementsAre;

TEST(ErrorReport, TheReportsOfOneStepGoOnAsOneWhenItEnds) {
    std::vector<std::string> captions;
    SetErrorSink([&](const std::string& text, const std::string& caption) {
        captions.push_back(caption + ": " + text);
    });
    {
        const CErrorGathering step;
        ShowErrorBox("first", "Module");
        {
            const CErrorGathering inner;
            ShowErrorBox("second");
        }
        EXPECT_THAT(captions, ElementsAre());
        std::thread([] { ShowErrorBox("elsewhere"); }).join();
        ShowErrorBox("third");
    }
    { const CErrorGathering quiet; }
    ShowErrorBox("alone");
    // The sink refers to the local captions, so it is removed before they go.
    SetErrorSink({});
    EXPECT_THAT(captions, ElementsAre("Tessavilan: elsewhere", "Module: first\n\nsecond\n\nthird",
                                      "Tessavilan: alone"));
}

}  // namespace
}  // namespace tessavilan
