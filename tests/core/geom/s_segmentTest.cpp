#include "geom/s_circle.h"
#include "geom/s_segment.h"

#include "geom/GeomTestSupport.h"

TEST(s_segment, PointSegmentDistanceClampsToTheEnds)
{
    struct Case {
        s_point p, a, b;
        double distance;
    };
    const Case cases[] = {
        {{0, 1}, {-1, 0}, {1, 0}, 1},
        {{3, 0}, {-1, 0}, {1, 0}, 2},            // beyond b
        {{-4, 0}, {-1, 0}, {1, 0}, 3},           // before a
        {{0, 5e-7}, {-1, 0}, {1, 0}, 0},         // square root of a value below 1e-12
        {{3, 4}, {0, 0}, {1e-11, 0}, 5},         // ends closer than 1e-10: the point a
    };
    for (const Case& c : cases)
        EXPECT_TRUE(NearValue(PointSegmentDistance(c.p, c.a, c.b), c.distance));
}

TEST(s_segment, SegmentRelationTellsWhetherTheSecondSegmentsEndIsHit)
{
    struct Case {
        s_point p1, p2, p3, p4;
        int relation;
    };
    const Case cases[] = {
        {{0, 0}, {2, 2}, {0, 2}, {2, 0}, 1}, // proper crossing
        {{0, 0}, {2, 0}, {1, 0}, {1, 5}, 2}, // second starts on the first
        {{1, 0}, {1, 5}, {0, 0}, {2, 0}, 1}, // first starts on the second
        {{0, 0}, {1, 0}, {2, 0}, {3, 0}, 0}, // collinear, disjoint
        {{0, 0}, {2, 0}, {1, 0}, {3, 0}, 2}, // collinear, overlapping
        {{0, 0}, {1, 0}, {0, 1}, {1, 1}, 0}, // parallel
        {{0, 0}, {2, 0}, {1, 0}, {1, 0}, 2}, // zero-length second on the first
        {{0, 0}, {1, 1}, {0, 3}, {3, 0}, 0}, // lines cross beyond the first segment
    };
    for (const Case& c : cases)
        EXPECT_EQ(SegmentRelation(c.p1, c.p2, c.p3, c.p4), c.relation)
            << c.p1.x.x << "," << c.p1.y.x << " " << c.p2.x.x << "," << c.p2.y.x;
}

TEST(s_segment, SegmentCircleIntersectionReportsEachCrossingOnTheSegment)
{
    const s_circle unit(0, 0, 1);
    struct Case {
        s_point p, q;
        int count;
        std::vector<std::pair<double, double>> points;
    };
    const Case cases[] = {
        {{-2, 0}, {2, 0}, 2, {{-1, 0}, {1, 0}}},
        {{-2, 0}, {0, 0}, 1, {{-1, 0}}}, // the exit lies beyond the end
        {{0, 0}, {2, 0}, 1, {{1, 0}}},   // starts inside, leaves before q
        {{0, 0}, {0.5, 0}, 0, {}},       // wholly inside
        {{-2, 1}, {2, 1}, 1, {{0, 1}}},  // tangent
        {{-2, 2}, {2, 2}, 0, {}},        // misses
        {{1, 1}, {1, 1}, 0, {}},         // a point
        {{2, 0}, {-2, 0}, 2, {{1, 0}, {-1, 0}}},
    };
    for (const Case& c : cases) {
        s_point out[2] = {s_point(99, 99), s_point(99, 99)};
        ASSERT_EQ(SegmentCircleIntersection(c.p, c.q, unit, out[0], out[1]), c.count)
            << c.p.x.x << "," << c.p.y.x << " " << c.q.x.x << "," << c.q.y.x;
        for (size_t i = 0; i < c.points.size(); ++i)
            EXPECT_TRUE(NearPoint(out[i], c.points[i].first, c.points[i].second));
        for (size_t i = c.points.size(); i < 2; ++i)
            EXPECT_EQ(out[i], s_point(99, 99)); // not reported, not written
    }
}
