// Undo and redo on a document whose history is kept as document text: what
// an undone step removed comes back on redo, in its place and with its ties.

#include "doc/xml/DocXmlElementsFixture.h"

#include "doc/items/vnPointProportional.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class FileHistoryTest : public DocXmlElementsFixture
{
protected:
    void SetUp() override
    {
        DocXmlElementsFixture::SetUp();
        doc->SetCodec(io);
    }

    vnDocXmlCommandProcessor& Steps()
    {
        return *static_cast<vnDocXmlCommandProcessor*>(doc->GetCommandProcessor());
    }

    vnItemRef At(double x, double y) { return doc->AddPoint(s_point(x, y), SCReal(0)); }

    // The places of the document's points, in its order.
    std::vector<s_point> PointPlaces()
    {
        std::vector<s_point> places;
        for (const auto& point : ItemsOf(*doc).Of<vnPoint>())
            places.push_back(GetPointLocation(point->GetSCGObject()));
        return places;
    }

    static bool Has(const std::vector<s_point>& places, double x, double y)
    {
        for (const s_point& p : places)
            if (std::hypot(p.x.x - x, p.y.x - y) < 1e-9)
                return true;
        return false;
    }

    std::shared_ptr<vnDocIO> io = std::make_shared<vnDocIO>();
};

} // namespace

// A point put on a segment at a quarter of its length: undoing that step and
// the point's own, then redoing both, brings back the point, then its place
// on the segment.
TEST_F(FileHistoryTest, PointOnASegmentComesBackOnRedo)
{
    const vnItemRef a = At(0, 0);
    const vnItemRef b = At(4, 2);
    const vnItemRef ab = doc->AddLineSegment(a, b);
    const vnItemRef p = At(1, 3);
    const vnValueRef quarter(SymExpression(SymScalar(1) / SymScalar(4)), 0);
    ASSERT_FALSE(doc->AddPointProportionality(ab, p, quarter).expired());
    doc->UpdateAll(false);
    const std::wstring done = XmlOf(*doc);
    ASSERT_TRUE(Has(PointPlaces(), 1, 0.5));

    ASSERT_TRUE(Steps().Undo());
    EXPECT_TRUE(Has(PointPlaces(), 1, 3)) << "the point is free again";
    EXPECT_TRUE(ItemsOf(*doc).Of<vnPointProportional>().empty());
    const std::wstring free = XmlOf(*doc);

    ASSERT_TRUE(Steps().Undo());
    EXPECT_EQ(PointPlaces().size(), 2u);

    ASSERT_TRUE(Steps().Redo());
    EXPECT_EQ(PointPlaces().size(), 3u);
    EXPECT_TRUE(Has(PointPlaces(), 1, 3));
    EXPECT_EQ(XmlOf(*doc), free);

    ASSERT_TRUE(Steps().Redo());
    EXPECT_EQ(ItemsOf(*doc).Of<vnPointProportional>().size(), 1u);
    EXPECT_TRUE(Has(PointPlaces(), 1, 0.5));
    EXPECT_EQ(XmlOf(*doc), done);
}
