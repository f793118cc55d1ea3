#pragma once
// The remote-configuration service of the desktop build. Values have a default registered by the
// game; a fetch reads the remote values from a local file standing for the server
// (`<data dir>/remote_config.json`, a JSON object of keys and values; no file means the server
// has nothing new) and an activation makes them current. Every answer comes back on the main
// thread at the start of a later frame. The stand-in can be scripted to lack its dependencies, to
// fail or cancel a fetch, or never to answer.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/scene/WorldSystem.h"
#include "platform/services/AnswerQueue.h"

namespace rv {

class RemoteConfig : public WorldSystem {
public:
    static constexpr const char* kRemoteFileName = "remote_config.json";

    enum class DependencyStatus { Available, Missing };
    enum class FetchResult { Success, Failure, Cancelled };
    enum class Behaviour { Serve, MissingDependencies, FailFetch, CancelFetch, NeverAnswer };

    // Real seconds between a request and its answer.
    float answerSeconds = 0.1f;

    void SetRemoteFile(std::string aPath) { remoteFile_ = std::move(aPath); }
    const std::string& remoteFile() const { return remoteFile_; }
    void SetBehaviour(Behaviour aBehaviour) { behaviour_ = aBehaviour; }
    void SetClock(std::function<double()> aClock) { answers_.SetClock(std::move(aClock)); }

    void CheckDependencies(std::function<void(DependencyStatus)> anAnswer);
    void SetDefault(const std::string& aKey, const std::string& aValue) { defaults_[aKey] = aValue; }
    bool HasDefault(const std::string& aKey) const { return defaults_.count(aKey) > 0; }
    void Fetch(std::function<void(FetchResult)> anAnswer);
    // The fetched values become current; false when nothing was fetched.
    bool Activate();
    // The activated value, else the default, else "".
    std::string GetString(const std::string& aKey) const;
    int fetches() const { return fetches_; }

    void OnFrameBegin(World& world) override;
    void Pump();

private:
    void Later(std::function<void()> aDeliver) { answers_.Later(answerSeconds, std::move(aDeliver)); }
    // Reads the stand-in's remote values; false (with a log line) when the file is unusable.
    bool ReadRemoteFile(std::map<std::string, std::string>& aValues) const;

    Behaviour behaviour_ = Behaviour::Serve;
    std::string remoteFile_;
    AnswerQueue answers_;
    std::map<std::string, std::string> defaults_;
    std::map<std::string, std::string> fetched_;
    std::map<std::string, std::string> active_;
    bool hasFetched_ = false;
    int fetches_ = 0;
};

}  // namespace rv
