/*
 * Runs the program from its arguments to its exit code. Settings are parsed and checked first,
 * then the data folder, crash handlers, log file and window are set up, and only then is the
 * Engine built, since it receives the finished config. The first scene is loaded and frames run
 * until a limit, a quit request, the window or the recording ends the loop. Afterwards the
 * recording, screenshot, run report and storage are settled while the engine still exists. The
 * engine lives in an inner block so that it is destroyed before the window it draws to.
 */
#include "platform/app/App.h"

#include <SDL.h>

#include <cstdio>
#include <filesystem>

#include "platform/app/CommandLine.h"
#include "platform/app/Engine.h"
#include "platform/app/RunRecording.h"
#include "platform/core/CrashReporter.h"

#include "platform/core/Log.h"
#include "platform/render/Window.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Resources.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SystemRegistry.h"
#include "platform/scene/World.h"
#include "platform/storage/StorageSystem.h"

namespace rv {

namespace {

// Limits a headless or offscreen run given neither --frames nor --seconds; without one it could go
// on forever, having no visible window to close.
constexpr double kDefaultHeadlessSeconds = 10.0;
// An autoplayed run ends itself once its mission or battle is decided; this only bounds it.
constexpr double kDefaultAutoplaySeconds = 900.0;

// Asks the registered system types, not the world, so the answer depends on what is linked in and
// registered.
bool HasRenderer() {
    for (const SystemType* t : SystemRegistry::Global().All())
        if (t->order == SystemOrder::Render) return true;
    return false;
}

// Without a renderer the window still shows the game is alive: a plain clear each frame.
void ClearAndPresent(Window& window) {
    using ClearColor = void (*)(float, float, float, float);
    using Clear = void (*)(unsigned);
    // Looked up through the window at run time, which spares this code from linking to OpenGL. If
    // either lookup gives null the clear is skipped, but the frame is still presented.
    auto clearColor = reinterpret_cast<ClearColor>(window.GetProcAddress("glClearColor"));
    auto clear = reinterpret_cast<Clear>(window.GetProcAddress("glClear"));
    if (clearColor && clear) {
        clearColor(0.18f, 0.22f, 0.30f, 1.0f);
        clear(0x00004000 | 0x00000100);  // colour and depth
    }
    window.Present();
}

// The scene named on the command line, else the start-up scene; the loader names the file when
// it is missing.
std::string BootScene(const EngineConfig& config) { return config.scene.empty() ? "StartUp" : config.scene; }

// The folder the content is read from first: --content, else $RAVOZI_CONTENT, else the source tree's.
std::string ContentFolder(const EngineConfig& config) { return Resources::DefaultRoots(config.contentDir).front(); }

}  // namespace

// Exit codes: 0 for success or help, 1 when starting, the screenshot or the run itself fails, 2
// for bad arguments or an unusable replay, 3 when the recording does not finish well, and 4 when
// progress could not be saved.
int App::Run(const std::vector<std::string>& args) {
    EngineConfig config;
    std::string error;
    if (!CommandLine::Parse(args, config, error)) {
        // Parse returns false for --help too and marks it with this word, so asking for help
        // prints to stdout and counts as success.
        if (error == "help") {
            std::printf("%s", CommandLine::Usage().c_str());
            return 0;
        }
        std::fprintf(stderr, "ravozi: %s\n%s", error.c_str(), CommandLine::Usage().c_str());
        return 2;
    }
    if (!config.recordPath.empty() && !config.replayPath.empty()) {
        std::fprintf(stderr, "ravozi: --record and --replay cannot be used together\n");
        return 2;
    }
    std::unique_ptr<RunRecording> recording;
    if (!config.replayPath.empty()) {
        // Opened ahead of the folders and the window, so a bad replay file ends the run before
        // anything is created.
        recording = RunRecording::Replay(config.replayPath, config, error);
        if (!recording) {
            std::fprintf(stderr, "ravozi: %s\n", error.c_str());
            return 2;
        }
    }
    std::error_code ec;
    // Checked before anything is written: a mistyped --content must not leave a data folder behind.
    if (std::string content = ContentFolder(config); !std::filesystem::is_directory(content, ec)) {
        std::fprintf(stderr, "ravozi: the content folder %s does not exist%s\n", content.c_str(),
                     config.contentDir.empty() ? "" : " (given by --content)");
        return 1;
    }
    // A folder that already exists is no error. This comes before the crash reporter and the
    // engine, which are both given the folder.
    std::filesystem::create_directories(config.dataDir, ec);
    if (ec) {
        std::fprintf(stderr, "ravozi: cannot create the data folder %s: %s\n", config.dataDir.c_str(), ec.message().c_str());
        return 1;
    }
    CrashReporter::Install(config.dataDir, RAVOZI_VERSION);
    // The handlers belong to this run only (tests run the app several times in one process).
    struct UninstallOnExit {
        ~UninstallOnExit() { CrashReporter::Uninstall(); }
    } uninstallCrashReporter;
    // A log file that cannot be opened only costs a message; the run goes on.
    if (!config.logPath.empty() && !Log::SetFile(config.logPath))
        std::fprintf(stderr, "ravozi: cannot write the log file %s\n", config.logPath.c_str());

    std::unique_ptr<Window> window;
    if (!config.headless) {
        window = Window::Open("Ravozi", config.width, config.height, config.offscreen, config.fullscreen, error);
        if (!window) {
            std::fprintf(stderr, "ravozi: cannot open a window (%s); try --offscreen or --headless\n", error.c_str());
            return 1;
        }
        // A plain pointer: the window stays owned here and must outlive the engine that gets this
        // config.
        config.window = window.get();
    }
    // With a fixed step the frame time does not depend on the clock, so frames run as fast as they
    // can and nothing sleeps between them.
    bool fixedStep = config.headless || config.offscreen;
    // Negative means not given. Windowed runs get no default limit.
    if (fixedStep && config.frames < 0 && config.seconds < 0) {
        config.seconds = config.autoplay ? kDefaultAutoplaySeconds : kDefaultHeadlessSeconds;
        Log::Info("App", Str("no --frames or --seconds: stopping after ", config.seconds, " s"));
    }

    int exitCode = 0;
    {
        // Facilities read their content while installing (bindings, input scripts): bad content
        // stops the run here with its file and line.
        std::unique_ptr<Engine> owned;
        try {
            owned = std::make_unique<Engine>(config);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "ravozi: cannot start: %s\n", e.what());
            return 1;
        }
        Engine& engine = *owned;
        World& world = engine.world();
        if (!config.recordPath.empty()) {
            recording = RunRecording::Record(config.recordPath, config, error);
            if (!recording) {
                std::fprintf(stderr, "ravozi: %s\n", error.c_str());
                return 1;
            }
        }
        // Attached before the first scene loads, so the recording is already in place when that
        // scene starts.
        if (recording) recording->Attach(world);
        std::string scene = BootScene(config);
        try {
            engine.scenes().LoadSceneNow(scene);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "ravozi: cannot load the first scene: %s\n", e.what());
            return 1;
        }

        const bool selfPresent = window && !HasRenderer();
        // Taken after loading, so the load time does not end up in the first frame's step.
        Uint64 last = SDL_GetPerformanceCounter();
        for (;;) {
            // The limits are tested before a frame, not after it, so a run stops as soon as the
            // count is reached.
            if (config.frames >= 0 && static_cast<long>(world.time().frameCount()) >= config.frames) break;
            // The small tolerance absorbs rounding: at a limit of 1 s, a clock showing
            // 0.9999999999 counts as done instead of costing another frame.
            if (config.seconds >= 0 && world.time().realtimeSinceStartup() + 1e-9 >= config.seconds) break;
            if (world.runReport().quitRequested) break;
            if (window && !window->PollEvents()) break;
            float dt = config.fixedFrameStep;
            if (!fixedStep) {
                Uint64 now = SDL_GetPerformanceCounter();
                dt = static_cast<float>(static_cast<double>(now - last) / static_cast<double>(SDL_GetPerformanceFrequency()));
                // Set at the start of the frame, so the next step covers this frame's work and the
                // sleep after it.
                last = now;
            }
            engine.Frame(dt);
            if (selfPresent) ClearAndPresent(*window);
            // False ends the run early, and Finish below then supplies the verdict and the
            // message.
            if (recording && !recording->AfterFrame(world)) break;
            if (!fixedStep) {
                const double spent = static_cast<double>(SDL_GetPerformanceCounter() - last) /
                                     static_cast<double>(SDL_GetPerformanceFrequency());
                // `spent` runs from the start of this frame and includes presenting and recording.
                // The sleep is cut to whole milliseconds, so a wait of 0.0067 s sleeps 6 ms.
                const double wait = Time::SecondsToWait(world.time().targetFrameRate(), spent);
                if (wait > 0.0) SDL_Delay(static_cast<Uint32>(wait * 1000.0));
            }
        }
        if (recording) {
            const bool ok = recording->Finish(world);
            std::fprintf(ok ? stdout : stderr, "ravozi: %s\n", recording->message().c_str());
            if (!ok) exitCode = 3;
        }

        if (!config.screenshotPath.empty()) {
            bool written = false;
            // Asks the systems in turn and stops at the first that writes the file. It must happen
            // here, while the engine and its systems are alive.
            for (auto& s : world.systems())
                if (s->WriteScreenshot(config.screenshotPath)) {
                    written = true;
                    break;
                }
            if (written) {
                std::printf("ravozi: screenshot written to %s\n", config.screenshotPath.c_str());
            } else {
                std::fprintf(stderr, "ravozi: no renderer could write the screenshot %s%s\n", config.screenshotPath.c_str(),
                             config.headless ? " (headless runs draw nothing; use --offscreen)" : "");
                exitCode = 1;
            }
        }
        const RunReport& r = world.runReport();
        // An error reported by the run replaces the 3 of a failed recording with 1.
        if (!r.error.empty()) {
            std::fprintf(stderr, "ravozi: %s\n", r.error.c_str());
            exitCode = 1;
        }
        // Whatever the run changed is on disk now, or the run says it is not.
        std::string unsaved;
        // A run without a StorageSystem has nothing to flush and is reported as saved.
        if (StorageSystem* storage = world.GetSystem<StorageSystem>(); storage && !storage->Flush())
            unsaved = storage->preferences().writeProblem();
        if (!unsaved.empty()) {
            std::fprintf(stderr, "ravozi: the progress of this run is not saved: %s\n", unsaved.c_str());
            // An earlier failure keeps its own code; the message above is printed either way.
            if (exitCode == 0) exitCode = 4;
        }
        // One line of name=value pairs for scripts to read; windowed runs print none.
        if (fixedStep) {
            std::string fields;
            for (const auto& [name, value] : r.fields) fields += " " + name + "=" + value;
            std::printf("ravozi: scene=%s%s outcome=%s saved=%s frames=%llu seconds=%.3f\n",
                        engine.scenes().activeScene().c_str(), fields.c_str(), r.outcome.c_str(), unsaved.empty() ? "yes" : "no",
                        static_cast<unsigned long long>(world.time().frameCount()), world.time().realtimeSinceStartup());
        }
    }
    // Listeners point into the facilities of the engine that just ended.
    if (window) window->ClearEventListeners();
    Log::SetFile("");
    return exitCode;
}

}  // namespace rv
