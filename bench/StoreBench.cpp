// Preference-store commit throughput (one commit per change and batched), saving and loading the
// shipped globals as the saved progress, and the headless boot into the first frame of "Game".
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/GameStatics.h"
#include "core/Data.h"
#include "core/GameData.h"
#include "core/Scripts.h"
#include "platform/app/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/World.h"
#include "platform/storage/PreferenceStore.h"
#include "core/ArchiveData.h"
#include "progress/UserData.h"
#include "platform/core/BuildPaths.h"
#include "BenchFolder.h"

namespace rv {
namespace {

// Measures storage at three levels: single and batched writes to a PreferenceStore, whole progress
// saves and loads through UserData, and a full engine start. The store benchmarks each work on a
// file in their own BenchFolder. For the progress ones, SavedProgress binds such a store to
// ArchiveData and fills the game data from the shipped globals, which must happen before UserData
// is called. The data they use is static, so it is reset around the runs.
std::string ShippedGlobals() {
    std::ifstream in(std::string(RAVOZI_SOURCE_DIR) + "/content/Data/Globals.txt", std::ios::binary);
    std::ostringstream text;
    // Copies the file byte for byte, as it was opened in binary mode. If the file can't be opened,
    // the result is an empty string rather than an error.
    text << in.rdbuf();
    return text.str();
}

// Switches logging off so that its output does not enter the timings. The setting is global and is
// not restored afterwards.
void QuietLog() {
    Log::SetConsole(false);
    Log::SetEnabled(false);
}

void BM_PrefsSingleCommit(benchmark::State& state) {
    QuietLog();
    BenchFolder folder("prefs-single");
    PreferenceStore store(folder.File("prefs.sqlite"));
    int32_t n = 0;
    // The counter gives each write a new value, so no write repeats what the store already holds.
    for (auto _ : state) store.SetInt("GrenadeNum", ++n);
    state.SetItemsProcessed(state.iterations());
    state.SetLabel("commits");
}
// Real time is reported because a commit can spend much of its time waiting for the disk, which
// CPU time would leave out.
BENCHMARK(BM_PrefsSingleCommit)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_PrefsBatchedCommit(benchmark::State& state) {
    QuietLog();
    BenchFolder folder("prefs-batch");
    PreferenceStore store(folder.File("prefs.sqlite"));
    const int perBatch = int(state.range(0));
    int32_t n = 0;
    for (auto _ : state) {
        // The batch lives for one iteration and closes inside the timed region, so its commit is
        // part of the figure.
        PreferenceStore::Batch batch(store);
        // The same keys return in every batch with fresh values, so the store does not grow: with
        // 10 per batch, the second batch writes 11 to 20 into Key0 to Key9.
        for (int k = 0; k < perBatch; ++k) store.SetInt("Key" + std::to_string(k), ++n);
    }
    state.SetItemsProcessed(state.iterations() * perBatch);
    state.SetLabel("changes, one commit per batch");
}
BENCHMARK(BM_PrefsBatchedCommit)->Arg(1)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The saved progress of the shipped globals, with a store bound the way the game binds it.
struct SavedProgress {
    // The order of these members matters: the store opens a file in the folder, so the folder is
    // made first and destroyed last.
    BenchFolder folder{"userdata"};
    PreferenceStore store{folder.File("prefs.sqlite")};
    Random random{1};
    SavedProgress() {
        QuietLog();
        ArchiveData::Bind(store, random);
        Data::ResetToDefaults();
        GameData::ResetToDefaults();
        Data::Initialize(ShippedGlobals(), "");
    }
    ~SavedProgress() {
        // ArchiveData was bound to members of this object, so it is unbound before they are
        // destroyed.
        ArchiveData::Unbind();
        GameStatics::ResetToDefaults();
    }
};

void BM_UserDataSave(benchmark::State& state) {
    SavedProgress progress;
    for (auto _ : state) {
        // Changes the data before each save, so that no two saves in a row have the same content.
        ++GameData::cash;
        if (!UserData::Save()) state.SkipWithError("save failed");
    }
    state.SetBytesProcessed(state.iterations() * int64_t(progress.store.GetString(UserData::kSaveKey).size()));
}
BENCHMARK(BM_UserDataSave)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_UserDataLoad(benchmark::State& state) {
    SavedProgress progress;
    // Puts one save in the store, as the loop below only loads.
    UserData::Save();
    for (auto _ : state) UserData::Load();
    // A backup key is taken as the sign that loading had to repair the save. The run would then
    // have timed a different path, so it is reported as an error.
    if (progress.store.HasKey(UserData::kBackupKey)) state.SkipWithError("the shipped save needed a repair");
    state.SetBytesProcessed(state.iterations() * int64_t(progress.store.GetString(UserData::kSaveKey).size()));
}
BENCHMARK(BM_UserDataLoad)->Unit(benchmark::kMicrosecond);

// From an empty process state to the first frame run with "Game" active, all facilities
// installed as the headless game installs them, with a fresh user data folder each time.
void BM_HeadlessBootToGame(benchmark::State& state) {
    QuietLog();
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        BenchFolder folder("boot");
        Data::ResetToDefaults();
        GameData::ResetToDefaults();
        state.ResumeTiming();
        {
            // The engine's block ends before the timer is paused, so its shutdown is counted with
            // the boot, and the engine is gone before the statics are reset.
            EngineConfig config;
            config.headless = true;
            config.dataDir = folder.path();
            Engine engine(config);
            engine.scenes().LoadSceneNow("StartUp");
            frames = 0;
            // The limit of 600 frames keeps a boot that never reaches "Game" from looping for
            // ever.
            while (engine.scenes().activeScene() != "Game" && frames < 600) {
                engine.Frame(config.fixedFrameStep);
                ++frames;
            }
            if (engine.scenes().activeScene() != "Game") {
                state.SkipWithError("the boot did not reach Game");
                break;
            }
            // The loop stops as soon as "Game" is the active scene; this is the first frame that
            // starts with it active.
            engine.Frame(config.fixedFrameStep);
            ++frames;
        }
        state.PauseTiming();
        Data::ResetToDefaults();
        GameData::ResetToDefaults();
        Scripts::ResetToDefaults();
        state.ResumeTiming();
    }
    // The count starts again at each boot, so this is the last boot's figure, including the extra
    // frame.
    state.counters["frames"] = frames;
}
BENCHMARK(BM_HeadlessBootToGame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace rv
