// The cloud copy of the progress: building the uploaded text and merging a downloaded one into
// the shipped state; and the folder service's slot open, read and commit (a full atomic write:
// temporary file, fsync, rename, folder fsync).
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

#include "BenchFolder.h"
#include "app/GameStatics.h"
#include "core/ArchiveData.h"
#include "core/Data.h"
#include "core/GameData.h"
#include "platform/core/BuildPaths.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/services/CloudSlotFolder.h"
#include "platform/storage/PreferenceStore.h"
#include "progress/GamePlayData.h"

namespace rv {
namespace {

// A file that cannot be opened gives an empty string, not an error. Binary mode keeps the line
// endings as shipped.
std::string Shipped(const char* aFile) {
    std::ifstream in(std::string(RAVOZI_SOURCE_DIR) + "/content/Data/" + aFile, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The shipped state of a player well into the campaign: 20 missions done, ten items owned.
struct CampaignState {
    // The order matters: statics are reset, the data loaded and the game data started before the
    // progress is filled in, so none of those steps can overwrite it. The store and the random
    // source are members, already built when the archive is bound to them.
    CampaignState() {
        Log::SetConsole(false);
        Log::SetEnabled(false);
        GameStatics::ResetToDefaults();
        Data::Initialize(Shipped("Globals.txt"), Shipped("Shared.txt"));
        GameData::Start();
        ArchiveData::Bind(store, random);
        // Entries are separated by a full stop where JSON has a comma. Mission 2 adds
        // ."Mission2":{"completed":true."totalTime":62."totalScore":2000."hiddenPackage":true} to
        // the text.
        std::string missions = "{";
        for (int m = 1; m <= 20; ++m)
            missions += (m > 1 ? "." : "") + std::string("\"Mission") + std::to_string(m) +
                        "\":{\"completed\":true.\"totalTime\":" + std::to_string(60 + m) + ".\"totalScore\":" +
                        std::to_string(1000 * m) + ".\"hiddenPackage\":true}";
        GameData::missionProgress = missions + "}";
        GameData::unlockedMissions = 21;
        for (int i = 1; i <= 10; ++i) GameData::boughtShopItems.push_back("ShopItem" + std::to_string(i));
    }
    // The archive is unbound here, before the store and the random source it was bound to are
    // destroyed.
    ~CampaignState() {
        ArchiveData::Unbind();
        GameStatics::ResetToDefaults();
    }
    // Declared before the store because the store's path comes from it. Destruction runs in
    // reverse, so the database goes before its folder is removed.
    BenchFolder folder{"cloud-state"};
    PreferenceStore store{folder.File("prefs.sqlite")};
    Random random{1};
};

void BM_CloudTextBuild(benchmark::State& state) {
    CampaignState campaign;
    size_t bytes = 0;
    for (auto _ : state) {
        std::string text = GamePlayData::BuildCloudText(7);
        bytes = text.size();
        benchmark::DoNotOptimize(text);
    }
    // The state does not change between passes, so the last text's length stands for all of them.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_CloudTextBuild)->Unit(benchmark::kMicrosecond);

void BM_CloudTextMerge(benchmark::State& state) {
    CampaignState campaign;
    // Built once with 1000, far above the local version of 0 that each pass sets, so the same text
    // counts as newer every time.
    const std::string text = GamePlayData::BuildCloudText(1000);
    ArchiveData& archive = ArchiveData::GetInstance();
    for (auto _ : state) {
        // A newer copy every time, so the whole merge runs (checks, apply, the local save).
        state.PauseTiming();
        archive.SetLocalSavedVersion(0);
        archive.SetCloudUploadPending(false);
        state.ResumeTiming();
        benchmark::DoNotOptimize(GamePlayData::DealCloudData(text));
    }
    state.SetLabel("check + apply + local save");
}
// Wall time is reported because the local save can wait on the disk, and waiting does not show up
// as CPU time.
BENCHMARK(BM_CloudTextMerge)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Parses and checks the text without applying it, so no state has to be put back between passes.
// Set beside the merge figure, it shows what applying and saving add.
void BM_CloudTextCheckOnly(benchmark::State& state) {
    CampaignState campaign;
    const std::string text = GamePlayData::BuildCloudText(3);
    std::string why;
    for (auto _ : state) benchmark::DoNotOptimize(GamePlayData::ParseCloudText(text, why));
}
BENCHMARK(BM_CloudTextCheckOnly)->Unit(benchmark::kMicrosecond);

const std::string kWriter = "0123456789abcdef0123456789abcdef";

// The argument is the number of writers that have committed to one slot. Their ids are 31 letters
// 'a' plus one that varies, so four copies end in 'a' to 'd'. All commits happen before the
// timing, which covers opening the slot and reading the chosen copy.
void BM_SlotOpenRead(benchmark::State& state) {
    Log::SetConsole(false);
    BenchFolder folder("cloud-open");
    CloudSlotFolder slots(folder.path());
    // Copies of several installs, as a shared folder holds them.
    for (int w = 0; w < static_cast<int>(state.range(0)); ++w)
        slots.Commit("Autosaved", std::string(31, 'a') + static_cast<char>('a' + w), "d", std::string(2048, 'x'), w);
    for (auto _ : state) {
        GameSlotInfo info = slots.Open("Autosaved");
        benchmark::DoNotOptimize(slots.Read(info));
    }
    state.SetLabel(std::to_string(state.range(0)) + " copies");
}
BENCHMARK(BM_SlotOpenRead)->Arg(1)->Arg(4)->Unit(benchmark::kMicrosecond);

void BM_SlotCommit(benchmark::State& state) {
    Log::SetConsole(false);
    BenchFolder folder("cloud-commit");
    CloudSlotFolder slots(folder.path());
    const std::string bytes(2048, 'x');
    int64_t n = 0;
    // The same writer commits to the same slot each time, and the last argument rises from 1 so
    // that no two commits are identical.
    for (auto _ : state) benchmark::DoNotOptimize(slots.Commit("Autosaved", kWriter, "d", bytes, ++n));
    state.SetLabel("atomic write with fsyncs");
}
BENCHMARK(BM_SlotCommit)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
}  // namespace rv
