// The PERUX racetrack's sector areas (the band round the field and the
// field) lie side by side: no outline of one crosses another's, so the
// picture painted from them shows each area once, its name inside it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "terminal/gui/comp/TBoardGeometry.h"

namespace {

using boardgeo::TPoint;

long long Cross(TPoint o, TPoint a, TPoint b)
{
    return static_cast<long long>(a.x - o.x) * (b.y - o.y) - static_cast<long long>(a.y - o.y) * (b.x - o.x);
}

// Whether segments ab and cd cross inside both (a shared corner or an edge
// along another is no crossing).
bool Crosses(TPoint a, TPoint b, TPoint c, TPoint d)
{
    const long long d1 = Cross(c, d, a), d2 = Cross(c, d, b), d3 = Cross(a, b, c), d4 = Cross(a, b, d);
    return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

TEST(PeruxRacetrack, SectorAreasLieSideBySideWithNoOutlineCrossingAnother)
{
    for (bool dz : {false, true}) {
        struct Area {
            std::string name;
            std::vector<TPoint> outline;
        };
        std::vector<Area> areas;
        for (const boardgeo::TSpotShape& s : boardgeo::TrackSpots(boardgeo::STYLE_PERUX, dz))
            if (s.sector != boardgeo::SECTOR_NONE)
                areas.push_back({"(" + std::to_string(s.gx) + "," + std::to_string(s.gy) + ")",
                                 boardgeo::Outline(s.x, s.y, s.w, s.h, s.polygon)});
        ASSERT_FALSE(areas.empty());
        for (size_t i = 0; i < areas.size(); ++i)
            for (size_t j = i; j < areas.size(); ++j) {
                const std::vector<TPoint>& p = areas[i].outline;
                const std::vector<TPoint>& q = areas[j].outline;
                int crossings = 0;
                for (size_t a = 0; a < p.size(); ++a)
                    for (size_t b = 0; b < q.size(); ++b)
                        crossings += Crosses(p[a], p[(a + 1) % p.size()], q[b], q[(b + 1) % q.size()]);
                EXPECT_EQ(crossings, 0) << (dz ? "00: " : "0: ") << areas[i].name << " and " << areas[j].name;
            }
    }
}

} // namespace
