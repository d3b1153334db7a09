/*
 * Turns JSON text or a parsed JSON value into a mixer with a group tree, snapshots, starting
 * volumes and exposed parameters. FromJsonText parses the text and hands over to FromJson, which
 * runs one Parser over a new mixer. The group tree comes first, because snapshots and exposed
 * parameters refer to groups by name, and the start snapshot must follow the snapshots. Small
 * problems become warnings and the rest is kept, while a fatal one sets the error and leaves the
 * result without a mixer.
 */
#include <nlohmann/json.hpp>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/Decibels.h"

namespace engine {

/// Builds a mixer from its data form, skipping with a warning whatever it does not understand.
class AudioMixer::Parser {
 public:
  Parser(AudioMixer& mixer, LoadResult& result) : m_mixer(mixer), m_result(result) {}

  // False (with m_result.error set) when the data cannot make a mixer at all.
  bool Parse(const nlohmann::json& data) {
    // Checked first because the field loop and find calls below rely on an object.
    if (!data.is_object()) {
      return Fail("the data is not a JSON object");
    }
    for (const auto& [key, value] : data.items()) {
      if (key != "type" && key != "master" && key != "snapshots" && key != "startSnapshot" && key != "exposed") {
        Warn("skipping unknown field \"" + key + "\"");
      }
    }
    const auto master = data.find("master");
    if (master == data.end() || !master->is_object()) {
      return Fail("it has no \"master\" group object");
    }
    // The root has no parent and depth 0. A failure anywhere in the tree comes back here and ends
    // the parse.
    if (!ParseGroup(*master, nullptr, 0)) {
      return false;
    }
    // m_defaults is complete only after the whole tree is read. Both arrays are indexed by group
    // index, so they need one entry per group, with no override set at first.
    m_mixer.m_snapshotVolumes = m_defaults;
    m_mixer.m_overrides.assign(m_defaults.size(), std::nullopt);
    if (const auto snapshots = data.find("snapshots"); snapshots != data.end()) {
      ParseSnapshots(*snapshots);
    }
    if (const auto start = data.find("startSnapshot"); start != data.end()) {
      ParseStartSnapshot(*start);
    }
    if (const auto exposed = data.find("exposed"); exposed != data.end()) {
      ParseExposed(*exposed);
    }
    return true;
  }

 private:
  // Returns false in all cases, so a caller can record the error and leave in one statement.
  bool Fail(std::string why) {
    m_result.error = "Audio mixer \"" + m_mixer.name() + "\": " + std::move(why);
    return false;
  }

  void Warn(const std::string& what) { m_result.warnings.push_back("Audio mixer \"" + m_mixer.name() + "\": " + what); }

  // A volume field in dB ("volumeDb") or linear ("volume"), or none when the value is not a number.
  std::optional<float> ReadVolume(const nlohmann::json& value, bool decibels, const std::string& where) {
    if (!value.is_number()) {
      Warn("skipping a volume of " + where + " that is not a number");
      return std::nullopt;
    }
    const float v = value.get<float>();
    // Decibel input is clamped to the allowed range, while linear input relies on LinearToDecibels
    // for the conversion.
    return decibels ? std::clamp(v, kSilentDecibels, kMaxDecibels) : LinearToDecibels(v);
  }

  // Adds one group and then its children, depth first, so a parent has a lower index than its
  // descendants. Returning true means parsing may go on, even when this group was skipped; false
  // means the whole mixer is rejected.
  bool ParseGroup(const nlohmann::json& data, AudioMixerGroup* parent, int depth) {
    // The root counts as the first level, so depths 0 to kMaxDepth - 1 are accepted.
    if (depth >= kMaxDepth) {
      return Fail("its groups nest deeper than " + std::to_string(kMaxDepth) + " levels");
    }
    if (m_mixer.m_groups.size() >= kMaxGroups) {
      return Fail("it has more than " + std::to_string(kMaxGroups) + " groups");
    }
    std::string name = parent == nullptr ? "Master" : "";
    if (const auto it = data.find("name"); it != data.end() && it->is_string()) {
      name = it->get<std::string>();
    }
    if (name.empty()) {
      Warn("skipping a group without a name under \"" + parent->name() + "\"");
      return true;
    }
    // Names must be unique in the whole tree, since snapshots and exposed parameters find groups
    // by name alone. The first one wins, and a skipped duplicate takes its children with it.
    if (m_mixer.FindGroupIndex(name) >= 0) {
      Warn("skipping a second group named \"" + name + "\"");
      return true;
    }
    float volume = 0.0f;
    for (const auto& [key, value] : data.items()) {
      if (key == "volumeDb" || key == "volume") {
        // A value that is not a number leaves the volume as it was. Keys come in sorted order, so
        // with both fields present \"volumeDb\" is read after \"volume\" and wins.
        volume = ReadVolume(value, key == "volumeDb", "group \"" + name + "\"").value_or(volume);
      } else if (key != "name" && key != "children") {
        Warn("skipping unknown field \"" + key + "\" of group \"" + name + "\"");
      }
    }
    // The index is the group's position in m_groups and also in m_defaults, so both pushes must
    // happen together and before any child is parsed.
    const int index = static_cast<int>(m_mixer.m_groups.size());
    m_mixer.m_groups.push_back(std::make_unique<AudioMixerGroup>(m_mixer, name, parent, index));
    m_defaults.push_back(volume);
    AudioMixerGroup* group = m_mixer.m_groups.back().get();
    if (const auto children = data.find("children"); children != data.end()) {
      if (!children->is_array()) {
        Warn("skipping \"children\" of group \"" + name + "\", which is not a list");
        return true;
      }
      for (const auto& child : *children) {
        if (!child.is_object()) {
          Warn("skipping a child of group \"" + name + "\" that is not an object");
        } else if (!ParseGroup(child, group, depth + 1)) {
          return false;
        }
      }
    }
    return true;
  }

  void ParseSnapshots(const nlohmann::json& data) {
    if (!data.is_array()) {
      Warn("skipping \"snapshots\", which is not a list");
      return;
    }
    for (const auto& snapshot : data) {
      const auto name = snapshot.is_object() ? snapshot.find("name") : snapshot.end();
      // The object test comes first, so the name iterator is not dereferenced for a value that has
      // no fields.
      if (!snapshot.is_object() || name == snapshot.end() || !name->is_string() || name->get<std::string>().empty()) {
        Warn("skipping a snapshot without a name");
        continue;
      }
      const std::string snapshotName = name->get<std::string>();
      if (m_mixer.FindSnapshotIndex(snapshotName) >= 0) {
        Warn("skipping a second snapshot named \"" + snapshotName + "\"");
        continue;
      }
      // Starting from the defaults gives the snapshot a volume for each group, even those it does
      // not mention. With defaults of 0 and -6 dB, a snapshot that sets only the second group to
      // -20 holds 0 and -20.
      std::vector<float> volumes = m_defaults;
      for (const auto& [key, value] : snapshot.items()) {
        if (key == "volumesDb" || key == "volumes") {
          ReadSnapshotVolumes(value, key == "volumesDb", snapshotName, volumes);
        } else if (key != "name") {
          Warn("skipping unknown field \"" + key + "\" of snapshot \"" + snapshotName + "\"");
        }
      }
      m_mixer.m_snapshots.push_back(std::make_unique<AudioMixerSnapshot>(m_mixer, snapshotName, std::move(volumes)));
    }
  }

  void ReadSnapshotVolumes(const nlohmann::json& data, bool decibels, const std::string& snapshot,
                           std::vector<float>& volumes) {
    if (!data.is_object()) {
      Warn("skipping the volumes of snapshot \"" + snapshot + "\", which are not an object");
      return;
    }
    for (const auto& [group, value] : data.items()) {
      const int index = m_mixer.FindGroupIndex(group);
      if (index < 0) {
        Warn("skipping unknown group \"" + group + "\" in snapshot \"" + snapshot + "\"");
        continue;
      }
      // An unreadable volume keeps the value already in the list, normally the group's default.
      if (const auto volume = ReadVolume(value, decibels, "\"" + group + "\" in snapshot \"" + snapshot + "\"")) {
        volumes[static_cast<std::size_t>(index)] = *volume;
      }
    }
  }

  void ParseStartSnapshot(const nlohmann::json& data) {
    const int index = data.is_string() ? m_mixer.FindSnapshotIndex(data.get<std::string>()) : -1;
    if (index < 0) {
      Warn("skipping \"startSnapshot\", which names no snapshot");
      return;
    }
    // Replaces the defaults copied earlier in Parse, so the mixer begins at these volumes without
    // a transition.
    m_mixer.m_snapshotVolumes = m_mixer.m_snapshots[static_cast<std::size_t>(index)]->volumesDecibels();
  }

  void ParseExposed(const nlohmann::json& data) {
    if (!data.is_object()) {
      Warn("skipping \"exposed\", which is not an object");
      return;
    }
    for (const auto& [parameter, group] : data.items()) {
      const int index = group.is_string() ? m_mixer.FindGroupIndex(group.get<std::string>()) : -1;
      if (index < 0) {
        Warn("skipping exposed parameter \"" + parameter + "\", which names no group");
        continue;
      }
      // Stores the group's index rather than its name, so using the parameter later needs no
      // search by group name.
      m_mixer.m_parameters.emplace(parameter, index);
    }
  }

  AudioMixer& m_mixer;
  LoadResult& m_result;
  std::vector<float> m_defaults;  // each group's own volume from the tree
};

AudioMixer::LoadResult AudioMixer::FromJson(const nlohmann::json& data, std::string name) {
  LoadResult result;
  auto mixer = std::make_shared<AudioMixer>(Private{}, std::move(name));
  // On failure the half-built mixer is not put in the result and is destroyed on return. Warnings
  // gathered before the failure stay in the result.
  if (Parser(*mixer, result).Parse(data)) {
    result.mixer = std::move(mixer);
  }
  return result;
}

AudioMixer::LoadResult AudioMixer::FromJsonText(std::string_view text, std::string name) {
  // The last argument turns exceptions off, so malformed text yields a discarded value that is
  // tested below.
  nlohmann::json data = nlohmann::json::parse(text, nullptr, false);
  if (data.is_discarded()) {
    LoadResult result;
    result.error = "Audio mixer \"" + name + "\": the data is not valid JSON";
    return result;
  }
  return FromJson(data, std::move(name));
}

}  // namespace engine
