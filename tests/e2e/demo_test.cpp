// "作成" on the demo scenario: the marks of its three selected frames, clipped
// where two frames stand close, end up in document.json and document.svg.

#include <gtest/gtest.h>

#include <QXmlStreamReader>

#include <cmath>

#include "e2e/e2e_road.h"

namespace quirewell {
namespace {

using quirewell::testing::AskedLine;
using quirewell::testing::Road;

double length(const std::string& x1, const std::string& y1, const std::string& x2, const std::string& y2) {
    using testing::number;
    return std::hypot(number(x2) - number(x1), number(y2) - number(y1));
}

// The length of all marks the engine draws for the frames one by one, with no
// neighbour to clip against.
double unclippedLength(const SettingsValues& settings, const SelectionBounds& all) {
    double total = 0;
    for (std::size_t i = 0; i < all.BY1.size(); ++i) {
        const SelectionBounds one{{all.BY1[i]}, {all.BX1[i]}, {all.BY2[i]}, {all.BX2[i]}};
        MakeUp engine(settings, one,
                      [&](const std::string& x1, const std::string& y1, const std::string& x2,
                          const std::string& y2, const std::string&, const std::string&) {
                          total += length(x1, y1, x2, y2);
                          return true;
                      });
        engine.kobetsu();
    }
    return total;
}

TEST(Demo, MarksOfTheDemoSelectionLandInTheDocumentFiles) {
    Road road;  // empty state folder: the demo scenario is written and used
    road.bridge.inddVer();
    EXPECT_EQ(road.bridge.InDVer, "InDesign.Application.2024");

    const SelectionBounds bounds = testing::selectionFromAnswer(road.askSelection());
    ASSERT_EQ(bounds.BY1.size(), 3u);

    std::vector<AskedLine> asked;
    ASSERT_TRUE(road.drawMarks(bounds, asked));
    EXPECT_TRUE(road.prompts.messages.empty());
    double drawn = 0;
    for (const AskedLine& l : asked) drawn += length(l.x1, l.y1, l.x2, l.y2);
    EXPECT_LT(drawn, unclippedLength(road.settings, bounds) - 1) << "two frames stand close: some marks clip";

    const QJsonArray lines = road.graphicLines();
    ASSERT_EQ(lines.size(), qsizetype(asked.size()));
    for (const QJsonValue& line : lines) EXPECT_EQ(line.toObject().value("strokeColor").toString(), "Registration");
    EXPECT_EQ(road.document().value("viewUnits").toString(), "MILLIMETERS");

    QXmlStreamReader svg(road.folder.read("document.svg"));
    qsizetype svgLines = 0;
    while (!svg.atEnd())
        if (svg.readNext() == QXmlStreamReader::StartElement && svg.name() == u"line") ++svgLines;
    EXPECT_FALSE(svg.hasError());
    EXPECT_EQ(svgLines, lines.size());
}

}  // namespace
}  // namespace quirewell
