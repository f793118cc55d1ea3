#pragma once
// A world with a navigation system and a mesh built from a fixture map; frames run headless.
#include <gtest/gtest.h>

#include "platform/app/FrameLoop.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavGeometry.h"
#include "platform/nav/NavigationSystem.h"
#include "platform/nav/OffMeshLink.h"
#include "platform/scene/World.h"

namespace rv::navtest {

class NavWorld {
public:
    static constexpr float kStep = 1.0f / 60.0f;

    NavWorld() : nav(world.AddSystem<NavigationSystem>(world, std::string())) {}

    void Build(const NavGeometry& geometry, const std::vector<OffMeshLink*>& links = {}) {
        ASSERT_TRUE(nav->Build(geometry, NavMeshSettings{}, links)) << nav->lastError();
    }
    // A link component from `start` to `end`, given to the geometry with the next id.
    OffMeshLink* AddLink(NavGeometry& geometry, const Vector3& start, const Vector3& end, bool bidirectional = true) {
        SceneObject* o = world.CreateObject("Link");
        o->transform().SetPosition(start);
        auto* link = o->AddComponent<OffMeshLink>();
        link->endPoint = end - start;
        link->bidirectional = bidirectional;
        NavLinkDesc desc{start, end, link->radius, bidirectional, static_cast<uint32_t>(geometry.links().size() + 1)};
        geometry.AddLink(desc);
        link->SetLinkId(desc.id);
        return link;
    }
    NavAgent* Agent(const Vector3& at, const char* name = "Soldier") {
        SceneObject* o = world.CreateObject(name);
        o->transform().SetPosition(at);
        return o->AddComponent<NavAgent>();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) FrameLoop::RunFrame(world, kStep);
    }
    // Runs frames until `done` holds (at most `limit`); returns the frames it took or -1.
    template <typename Pred>
    int RunUntil(Pred done, int limit = 60 * 30) {
        for (int i = 1; i <= limit; ++i) {
            FrameLoop::RunFrame(world, kStep);
            if (done()) return i;
        }
        return -1;
    }

    World world;
    NavigationSystem* nav;
};

}  // namespace rv::navtest
