/*
 * Walks the scene from its root objects and offers each enabled component on a wanted layer to the
 * registered readers, in registration order, until one claims it. Links are collected afterwards
 * and are not filtered by layer.
 */
#include "platform/nav/NavGeometryGatherer.h"

#include "platform/nav/OffMeshLink.h"
#include "platform/scene/Layers.h"
#include "platform/scene/World.h"

namespace rv {

std::vector<NavGeometryGatherer::ShapeReader>& NavGeometryGatherer::Readers() {
    // A local static exists from its first use, so readers can be added during static
    // initialisation.
    static std::vector<ShapeReader> readers;
    return readers;
}

bool NavGeometryGatherer::AddReader(ShapeReader reader) {
    Readers().push_back(std::move(reader));
    return true;
}

NavGeometry NavGeometryGatherer::Gather(const World& world, uint32_t layerMask, std::vector<OffMeshLink*>* links) {
    NavGeometry geometry;
    for (SceneObject* root : world.RootObjects()) {
        std::vector<Component*> all = root->GetComponentsInChildren<Component>();
        for (Component* c : all) {
            if (!c->enabled() || !Layers::InMask(c->gameObject()->layer(), layerMask)) continue;
            for (const ShapeReader& read : Readers())
                if (read(*c, geometry)) break;
        }
    }
    uint32_t id = 0;
    for (OffMeshLink* link : world.FindObjectsOfType<OffMeshLink>()) {
        if (!link->enabled()) continue;
        NavLinkDesc desc;
        desc.start = link->startPosition();
        desc.end = link->endPosition();
        desc.radius = link->radius;
        desc.bidirectional = link->bidirectional;
        // Ids start at 1 and are written back to the component, so another gather may renumber it.
        // Entries are appended to `links`, so id = index + 1 needs it to arrive empty.
        desc.id = ++id;
        geometry.AddLink(desc);
        link->SetLinkId(id);
        if (links) links->push_back(link);
    }
    return geometry;
}

}  // namespace rv
