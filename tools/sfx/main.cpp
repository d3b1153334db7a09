// sfx: synthesises every sound of the game into a folder, or checks that loops join cleanly.
//
//   sfx OUTDIR            writes all sounds and OUTDIR/sounds.json
//   sfx --check FILE...   checks each WAV as a loop; exit status 1 when one does not join cleanly
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "LoopCheck.h"
#include "SoundCatalog.h"
#include "FrequencyAnalysis.h"
#include "Wav.h"

namespace {

// Only quotes and backslashes are escaped. Strings passed in must hold no control characters,
// which JSON does not allow raw inside a string.
std::string JsonEscape(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out;
}

/// The engine fields of an entry, with a leading comma, or nothing for other sounds.
std::string EngineJson(const sfx::SoundEntry& e) {
    if (!e.engine) return "";
    // snprintf cuts the text at 159 characters, which would leave broken JSON, so set names have
    // to stay short.
    char text[160];
    // The rpm is rounded to a whole number here. The escaped temporary lives until the end of this
    // statement, so its c_str() stays valid for the call.
    std::snprintf(text, sizeof text, ", \"engine\": {\"set\": \"%s\", \"cylinders\": %d, \"rpm\": %.0f, \"throttle\": \"%s\", \"layer\": %s}",
                  JsonEscape(e.engine->set).c_str(), e.engine->cylinders, e.engine->rpm, e.engine->onThrottle ? "on" : "off",
                  e.engine->layer ? "true" : "false");
    return text;
}

// Files start at argv[2], after the option. An unreadable file counts as bad but does not end the
// run, so one call reports on every file given.
int Check(int argc, char** argv) {
    int bad = 0;
    for (int i = 2; i < argc; ++i) {
        std::string error;
        const auto wav = sfx::ReadWav(argv[i], &error);
        if (!wav) {
            std::fprintf(stderr, "%s\n", error.c_str());
            ++bad;
            continue;
        }
        const sfx::LoopJoin j = sfx::CheckLoopJoin(wav->samples, wav->sampleRate);
        const sfx::FrequencyAnalysis spectrum(wav->samples.data(), wav->samples.size(), wav->sampleRate);
        std::printf("%s: %s jump %.5f (typical step %.5f) kink %.5f (typical %.5f) dc %.3f | rms %.1f dB, centroid %.0f Hz, "
                    "strongest line %.1f Hz, %.0f %% above 1 kHz\n",
                    argv[i], j.ok ? "ok" : j.reason.c_str(), j.jump, j.typicalStep, j.slopeChange, j.typicalCurve, j.dcShift,
                    sfx::RmsDb(wav->samples.data(), wav->samples.size()), spectrum.Centroid(),
                    spectrum.StrongestLine(20.0, 2000.0), 100.0 * spectrum.ShareAbove(1000.0));
        // Only the join decides the exit status; the level and spectrum figures are printed for
        // information.
        if (!j.ok) ++bad;
    }
    return bad ? 1 : 0;
}

// Stops at the first failure. The index is collected in memory and written last, so a failed run
// leaves the WAVs made so far but does not touch an existing sounds.json.
int Generate(const std::filesystem::path& out) {
    std::ostringstream json;
    json << "{\n  \"sampleRate\": " << sfx::kRate << ",\n  \"format\": \"16-bit PCM WAV, mono\",\n  \"sounds\": [\n";
    const auto& all = sfx::Catalog();
    for (std::size_t i = 0; i < all.size(); ++i) {
        const auto& e = all[i];
        const auto path = out / e.file;
        // Entries can name a subfolder, and writing the file does not create it. Folders that
        // already exist are left as they are.
        std::filesystem::create_directories(path.parent_path());
        const sfx::Buffer b = e.make();
        std::string error;
        if (!sfx::WriteWav(path.string(), b, sfx::kRate, &error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 1;
        }
        // The WAV is already on disk at this point, so a loop that fails to join can still be
        // listened to. The check runs on the float buffer, not on the 16-bit file.
        if (e.loop) {
            const sfx::LoopJoin j = sfx::CheckLoopJoin(b, sfx::kRate);
            if (!j.ok) {
                std::fprintf(stderr, "%s: %s\n", e.file.c_str(), j.reason.c_str());
                return 1;
            }
        }
        char seconds[32];
        // Rounded to four decimals; the exact length is the "samples" field.
        std::snprintf(seconds, sizeof seconds, "%.4f", static_cast<double>(b.size()) / sfx::kRate);
        // The id is the file name without folder and extension, so Car/skid.wav becomes skid.
        // Equal names in two folders would therefore share an id.
        const std::string id = std::filesystem::path(e.file).stem().string();
        // The comma is left out after the last entry, because JSON allows no trailing comma.
        json << "    {\"id\": \"" << id << "\", \"file\": \"" << JsonEscape(e.file) << "\", \"category\": \""
             << e.category << "\", \"loop\": " << (e.loop ? "true" : "false") << ", \"seconds\": " << seconds
             << ", \"samples\": " << b.size() << ", \"note\": \"" << JsonEscape(e.note) << "\"" << EngineJson(e) << "}"
             << (i + 1 < all.size() ? "," : "") << "\n";
        std::printf("%-34s %7.3f s%s\n", e.file.c_str(), static_cast<double>(b.size()) / sfx::kRate, e.loop ? "  loop" : "");
    }
    json << "  ]\n}\n";
    std::ofstream f(out / "sounds.json", std::ios::binary | std::ios::trunc);
    f << json.str();
    return f ? 0 : 1;
}

}  // namespace

// Exit status 2 means wrong usage, as opposed to 1 for a failed check or generation.
int main(int argc, char** argv) {
    if (argc >= 2 && std::string(argv[1]) == "--check") return Check(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: sfx OUTDIR | sfx --check FILE...\n");
        return 2;
    }
    return Generate(argv[1]);
}
