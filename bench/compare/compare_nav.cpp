// Path queries on the city's mesh: the game's query against raw Detour doing the same work on the
// same mesh and the same street pairs, for destinations that can be reached and for those that
// cannot (another island: a rooftop, a closed yard). Prints microseconds per query and ratios.
//   compare_nav [pairs]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

#include "DetourNavMesh.h"
#include "DetourNavMeshQuery.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/nav/NavigationSystem.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Template.h"
#include "platform/scene/World.h"

namespace {

using Pair = std::pair<rv::Vector3, rv::Vector3>;
using Clock = std::chrono::steady_clock;

// The game's work for one query: what NavMesh::CalculatePath does without knowing the islands.
int RawQuery(const rv::NavMesh& mesh, const Pair& pair) {
    dtNavMeshQuery* q = mesh.query();
    const dtQueryFilter* filter = &mesh.filter();
    const rv::NavMeshSettings& s = mesh.settings();
    const float ext[3] = {s.agentRadius * 4.0f, s.agentHeight, s.agentRadius * 4.0f};
    dtPolyRef startRef = 0, endRef = 0;
    float start[3], end[3];
    q->findNearestPoly(&pair.first.x, ext, filter, &startRef, start);
    q->findNearestPoly(&pair.second.x, ext, filter, &endRef, end);
    dtPolyRef polys[rv::NavMesh::kMaxPathPolys];
    int count = 0;
    dtStatus st = q->findPath(startRef, endRef, start, end, filter, polys, &count, rv::NavMesh::kMaxPathPolys);
    if (dtStatusFailed(st) || count == 0) return 0;
    float target[3] = {end[0], end[1], end[2]};
    if (polys[count - 1] != endRef) q->closestPointOnPoly(polys[count - 1], &pair.second.x, target, nullptr);
    float corners[rv::NavMesh::kMaxPathPolys * 3];
    unsigned char flags[rv::NavMesh::kMaxPathPolys];
    int n = 0;
    q->findStraightPath(start, target, polys, count, corners, flags, nullptr, &n, rv::NavMesh::kMaxPathPolys);
    return n;
}

// Microseconds per query for both: each pair is timed with each query in turn (who goes first
// alternates, so neither always finds the mesh warm in the cache), several rounds, and keeps its
// fastest time, so a busy machine's pauses fall out of the figures.
template <typename Game, typename Raw>
std::pair<double, double> MicrosPerQuery(const std::vector<Pair>& pairs, Game game, Raw raw) {
    std::vector<double> bestGame(pairs.size(), 1e30), bestRaw(pairs.size(), 1e30);
    long sink = 0;
    for (int round = 0; round < 9; ++round)
        for (size_t i = 0; i < pairs.size(); ++i) {
            auto time = [&](auto& query, double& best) {
                const auto t0 = Clock::now();
                sink += query(pairs[i]);
                best = std::min(best, std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
            };
            if ((round + i) % 2 == 0) {
                time(game, bestGame[i]);
                time(raw, bestRaw[i]);
            } else {
                time(raw, bestRaw[i]);
                time(game, bestGame[i]);
            }
        }
    if (sink == -1) std::puts("");
    double g = 0.0, r = 0.0;
    for (size_t i = 0; i < pairs.size(); ++i) {
        g += bestGame[i];
        r += bestRaw[i];
    }
    return {g / static_cast<double>(pairs.size()), r / static_cast<double>(pairs.size())};
}

}  // namespace

int main(int argc, char** argv) {
    const int wanted = argc > 1 ? std::atoi(argv[1]) : 2000;
    rv::Log::SetConsole(false);
    rv::Resources resources(rv::Resources::DefaultRoots());
    rv::World world;
    world.SetResources(&resources);
    auto* nav = world.AddSystem<rv::NavigationSystem>(world, std::string());
    resources.LoadTemplate("City/City")->Instantiate(world);
    if (!nav->BuildForScene()) {
        std::fprintf(stderr, "compare_nav: no city mesh: %s\n", nav->lastError().c_str());
        return 1;
    }
    const rv::NavMesh& mesh = *nav->mesh();
    std::printf("city mesh: %d tiles, %d polygons, %d islands (%s)\n", mesh.tileCount(), mesh.polygonCount(),
                mesh.islandCount(), nav->lastSource() == rv::NavigationSystem::MeshSource::Shipped ? "shipped" : "built");

    // Street pairs: points at ground level anywhere in the city, snapped to the mesh.
    const dtNavMeshParams* params = mesh.detour()->getParams();
    rv::Vector3 lo{params->orig[0], 0.0f, params->orig[2]}, hi = lo;
    for (const rv::Vector3& v : mesh.Vertices()) {
        hi.x = std::max(hi.x, v.x);
        hi.z = std::max(hi.z, v.z);
    }
    rv::Random random(11);
    std::vector<Pair> reachable, unreachable;
    rv::NavPath path;
    int tries = 0;
    while (static_cast<int>(reachable.size() + unreachable.size()) < wanted && ++tries < wanted * 50) {
        auto street = [&](rv::Vector3& at) {
            rv::NavMeshHit hit;
            const rv::Vector3 p{random.Range(lo.x, hi.x), 0.0f, random.Range(lo.z, hi.z)};
            if (!mesh.SamplePosition(p, 1.5f, hit)) return false;
            at = hit.position;
            return true;
        };
        Pair p;
        if (!street(p.first) || !street(p.second)) continue;
        const rv::NavPathStatus status = nav->CalculatePath(p.first, p.second, path);
        if (status == rv::NavPathStatus::Complete) reachable.push_back(p);
        else if (status == rv::NavPathStatus::Partial) unreachable.push_back(p);
    }
    if (reachable.empty() || unreachable.empty()) {
        std::fprintf(stderr, "compare_nav: found %zu reachable and %zu unreachable pairs\n", reachable.size(), unreachable.size());
        return 1;
    }
    auto game = [&](const Pair& p) { return static_cast<int>(nav->CalculatePath(p.first, p.second, path)) + 1; };
    auto raw = [&](const Pair& p) { return RawQuery(mesh, p); };

    const auto [reachGame, reachRaw] = MicrosPerQuery(reachable, game, raw);
    const auto [unreachGame, unreachRaw] = MicrosPerQuery(unreachable, game, raw);
    const double share = 100.0 * static_cast<double>(unreachable.size()) / static_cast<double>(reachable.size() + unreachable.size());
    std::printf("reachable   %5zu pairs: game %7.2f us  raw Detour %7.2f us  ratio %.2f\n", reachable.size(), reachGame,
                reachRaw, reachGame / reachRaw);
    std::printf("unreachable %5zu pairs (%.0f%%): game %7.2f us  raw Detour %7.2f us  ratio %.2f\n", unreachable.size(), share,
                unreachGame, unreachRaw, unreachGame / unreachRaw);
    std::printf("unreachable game query vs a complete raw path: ratio %.2f (aim <= 1.1)\n", unreachGame / reachRaw);
    std::printf("path ratio (reachable, game vs raw Detour): %.2f (aim <= 1.1)\n", reachGame / reachRaw);
    return 0;
}
