#pragma once
// Told when a cloud copy changed the saved mission progress, so the missions above reload it;
// set by the game's wiring.
namespace rv {

class MissionProgressListener {
public:
    virtual ~MissionProgressListener() = default;

    virtual void MissionProgressChanged() = 0;
};

}  // namespace rv
