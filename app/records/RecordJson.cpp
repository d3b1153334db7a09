/*
 * Turns a car record into JSON text and back. Writing visits the variant and appends to one
 * string, and the AppendFields overloads serve element records both inside arrays and on their
 * own. Reading parses the whole text first, then ReadRecord picks the reader by the "type" field,
 * and the readers pull values through a Fields object that notices absent and leftover names. A
 * bad field throws FieldError, which Read turns into a failed result. The field names are spelled
 * out separately in the two halves, so a rename has to be made in both.
 */
#include "records/RecordJson.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <stdexcept>

#include "records/Base64.h"
#include "records/JsonValue.h"

namespace {

using Record = CarSaverRecords::AnyRecord;

// ------------------------------------------------------------------ writing

void AppendString(std::string& out, std::string_view text) {
  out += '"';
  for (const char c : text) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        // The cast matters where char is signed: the UTF-8 byte 0xC3 would be -61 there, fall
        // below 0x20 and be escaped. As an unsigned value it is 195 and is copied unchanged.
        if (static_cast<unsigned char>(c) < 0x20) {
          char escaped[8];
          std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
          out += escaped;
        } else {
          out += c;
        }
    }
  }
  out += '"';
}

void AppendTag(std::string& out, const CarSaverRecords::String& tag) {
  if (tag.IsNull()) {
    out += "null";
  } else {
    AppendString(out, tag.View());
  }
}

void AppendFloat(std::string& out, float value) {
  // JSON has no number for NaN or infinity, so the bit pattern is written instead: positive
  // infinity becomes {"bits": "0x7f800000"}. ReadFloat accepts this form, and a NaN keeps its
  // payload.
  if (!std::isfinite(value)) {
    char bits[32];
    std::snprintf(bits, sizeof bits, "{\"bits\": \"0x%08x\"}", std::bit_cast<std::uint32_t>(value));
    out += bits;
    return;
  }
  // Both zeros compare equal to 0.0f, so only the sign bit tells them apart.
  if (value == 0.0f && std::signbit(value)) {
    out += "-0.0";  // "-0" would read back as the integer 0
    return;
  }
  char text[32];
  // Without a format or precision, to_chars picks the shortest text that reads back to the same
  // float, such as 0.1 for 0.1f. It writes no terminator, so the returned end pointer sets the
  // length.
  out.append(text, std::to_chars(text, text + sizeof text, value).ptr);
}

void AppendInt(std::string& out, std::int32_t value) { out += std::to_string(value); }

// The overloads write fields without braces, so AppendArray can wrap them as an element and
// WriteRecord can put "type" in front.
void AppendFields(std::string& out, const CarSaverRecords::SCustomPart& part) {
  out += "\"tag\": ";
  AppendTag(out, part.tag);
  out += ", \"selected\": ";
  AppendInt(out, part.selected);
}

void AppendFields(std::string& out, const CarSaverRecords::SColorableObject& colour) {
  out += "\"tag\": ";
  AppendTag(out, colour.tag);
  const std::pair<const char*, float> channels[] = {{"r", colour.r}, {"g", colour.g}, {"b", colour.b}, {"a", colour.a}};
  for (const auto& [name, value] : channels) {
    out += std::string(", \"") + name + "\": ";
    AppendFloat(out, value);
  }
}

void AppendFields(std::string& out, const CarSaverRecords::SPaintableObject& paint) {
  out += "\"tag\": ";
  AppendTag(out, paint.tag);
  out += ", \"textureBytes\": ";
  // A null pointer becomes null, while an empty byte array still becomes a JSON string, so the two
  // stay distinct.
  if (paint.textureBytes) {
    AppendString(out, Base64::Encode(*paint.textureBytes));
  } else {
    out += "null";
  }
}

template <class T>
void AppendArray(std::string& out, const char* name, const CarSaverRecords::Array<T>& array, bool last) {
  out += std::string("  \"") + name + "\": ";
  // An absent array and an empty one are different values in a record, so each has its own text
  // and ReadArray can restore the difference.
  if (!array) {
    out += "null";
  } else if (array->empty()) {
    out += "[]";
  } else {
    out += "[\n";
    for (std::size_t i = 0; i < array->size(); ++i) {
      out += "    ";
      // A null element keeps its place; leaving it out would shift the index of the elements after
      // it.
      if (const auto& item = (*array)[i]) {
        out += '{';
        AppendFields(out, *item);
        out += '}';
      } else {
        out += "null";
      }
      // JSON allows no comma after the last item: of three elements, those at 0 and 1 get one and
      // the one at 2 gets only the line break.
      out += i + 1 < array->size() ? ",\n" : "\n";
    }
    out += "  ]";
  }
  out += last ? "\n" : ",\n";
}

std::string WriteRecord(const CarSaverRecords::CarData& car) {
  std::string out = "{\n  \"type\": \"CarData\",\n";
  AppendArray(out, "customParts", car.customParts, false);
  AppendArray(out, "colors", car.colors, false);
  AppendArray(out, "textures", car.textures, true);
  return out + "}\n";
}

std::string WriteRecord(const CarSaverRecords::CarPerformanceData& data) {
  // The opening text ends without a comma because each field below brings its own in front.
  std::string out = "{\n  \"type\": \"CarPerformanceData\"";
  const std::pair<const char*, std::int32_t> levels[] = {{"selectedMotor", data.selectedMotor},
                                                         {"selectedTransmission", data.selectedTransmission},
                                                         {"selectedTurbo", data.selectedTurbo},
                                                         {"selectedNitro", data.selectedNitro},
                                                         {"selectedTire", data.selectedTire}};
  for (const auto& [name, value] : levels) {
    out += std::string(",\n  \"") + name + "\": ";
    AppendInt(out, value);
  }
  return out + "\n}\n";
}

// Serves the element records. For the two car types the plain overloads above win, since a
// non-template function is preferred when both match equally well.
template <class Element>
std::string WriteRecord(const Element& element) {
  std::string out = "{\"type\": \"";
  // Cuts off as many characters as "CarSaver+" has, so "CarSaver+SCustomPart" becomes
  // "SCustomPart", the name ReadRecord compares with.
  out += CarSaverRecords::ClassName(Record(element)).substr(std::string_view("CarSaver+").size());
  out += "\", ";
  AppendFields(out, element);
  return out + "}\n";
}

// ------------------------------------------------------------------ reading

/// Thrown while reading a document; Read turns it into a failed result.
class FieldError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The path leads the message, as in "colors[2].r: expected ...". Being noreturn, it can end a
// function that otherwise has to return a value.
[[noreturn]] void Fail(const std::string& path, const std::string& message) { throw FieldError(path + ": " + message); }

/// The fields of an object, each taken once; a field nobody takes is an unknown field.
class Fields {
 public:
  // Keeps a reference to the object, so the parsed document must outlive this helper and the
  // values taken from it.
  Fields(const JsonValue& object, std::string path) : m_object(object), m_path(std::move(path)) {
    if (object.kind != JsonValue::Kind::Object) {
      Fail(m_path, "expected an object");
    }
    m_taken.assign(object.members.size(), false);
  }
  // Returns the first member with this name and marks it. If the name occurs twice, the second
  // copy stays unmarked and Finish reports it as unknown.
  const JsonValue& Take(const char* name) {
    for (std::size_t i = 0; i < m_object.members.size(); ++i) {
      if (m_object.members[i].first == name) {
        m_taken[i] = true;
        return m_object.members[i].second;
      }
    }
    Fail(m_path.empty() ? "record" : m_path, std::string("the field \"") + name + "\" is missing");
  }
  std::string Path(const char* name) const { return m_path.empty() ? name : m_path + "." + name; }
  // Call this after the last Take: a field not yet taken counts as unknown.
  void Finish() const {
    for (std::size_t i = 0; i < m_taken.size(); ++i) {
      if (!m_taken[i]) {
        Fail(m_path.empty() ? "record" : m_path, "unknown field \"" + m_object.members[i].first + "\"");
      }
    }
  }

 private:
  const JsonValue& m_object;
  std::string m_path;
  std::vector<bool> m_taken;
};

std::int32_t ReadInt(const JsonValue& value, const std::string& path) {
  std::int32_t result = 0;
  const std::string& text = value.text;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), result);
  // The kind is checked because a string "12" holds the same text as the number 12. The end check
  // rejects 1.5, where parsing stops at the point, and the error code rejects values beyond 32
  // bits.
  if (value.kind != JsonValue::Kind::Number || error != std::errc() || end != text.data() + text.size()) {
    Fail(path, "expected a 32-bit integer");
  }
  return result;
}

float ReadFloat(const JsonValue& value, const std::string& path) {
  if (value.kind == JsonValue::Kind::Object) {
    Fields fields(value, path);
    const JsonValue& bits = fields.Take("bits");
    fields.Finish();
    std::uint32_t raw = 0;
    const std::string& text = bits.text;
    // At most ten characters means "0x" and eight digits, which is all that 32 bits can hold. The
    // prefix is skipped below because from_chars does not accept it, and the conditional avoids
    // stepping past the end of a shorter string.
    const bool hex = bits.kind == JsonValue::Kind::String && text.size() > 2 && text.size() <= 10 &&
                     text.starts_with("0x");
    const auto [end, error] = hex ? std::from_chars(text.data() + 2, text.data() + text.size(), raw, 16)
                                  : std::from_chars_result{nullptr, std::errc::invalid_argument};
    if (!hex || error != std::errc() || end != text.data() + text.size()) {
      Fail(path + ".bits", "expected \"0x\" and up to 8 hex digits");
    }
    // Reinterprets the bits without converting the number: "0x3f800000" gives 1.0f.
    return std::bit_cast<float>(raw);
  }
  float result = 0.0f;
  const std::string& text = value.text;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), result);
  // A number too large for a float, such as 1e39, sets the error code and is refused instead of
  // turning into infinity.
  if (value.kind != JsonValue::Kind::Number || error != std::errc() || end != text.data() + text.size()) {
    Fail(path, "expected a number within the range of a 32-bit float, or {\"bits\": \"0x...\"}");
  }
  return result;
}

CarSaverRecords::String ReadTag(const JsonValue& value, const std::string& path) {
  if (value.kind == JsonValue::Kind::Null) {
    return {};
  }
  if (value.kind != JsonValue::Kind::String) {
    Fail(path, "expected a string or null");
  }
  return CarSaverRecords::String(value.text);
}

CarSaverRecords::Bytes ReadBytes(const JsonValue& value, const std::string& path) {
  if (value.kind == JsonValue::Kind::Null) {
    return nullptr;
  }
  // A value that is not a string is treated like a failed decode, so both share one message.
  auto bytes = value.kind == JsonValue::Kind::String ? Base64::Decode(value.text) : std::nullopt;
  if (!bytes) {
    Fail(path, "expected base64 text or null");
  }
  return std::make_shared<const std::vector<std::uint8_t>>(std::move(*bytes));
}

// Works for an array element and for a whole document. In the latter ReadRecord has already taken
// "type", so Finish accepts it; inside an element "type" is an unknown field.
CarSaverRecords::SCustomPart ReadPart(Fields& fields) {
  // The two arguments may be evaluated in either order. That does not change the record, only
  // which error is reported when both fields are wrong.
  CarSaverRecords::SCustomPart part(ReadTag(fields.Take("tag"), fields.Path("tag")),
                             ReadInt(fields.Take("selected"), fields.Path("selected")));
  fields.Finish();
  return part;
}

CarSaverRecords::SColorableObject ReadColour(Fields& fields) {
  CarSaverRecords::SColorableObject colour;
  colour.tag = ReadTag(fields.Take("tag"), fields.Path("tag"));
  colour.r = ReadFloat(fields.Take("r"), fields.Path("r"));
  colour.g = ReadFloat(fields.Take("g"), fields.Path("g"));
  colour.b = ReadFloat(fields.Take("b"), fields.Path("b"));
  colour.a = ReadFloat(fields.Take("a"), fields.Path("a"));
  fields.Finish();
  return colour;
}

CarSaverRecords::SPaintableObject ReadPaint(Fields& fields) {
  CarSaverRecords::SPaintableObject paint(ReadTag(fields.Take("tag"), fields.Path("tag")),
                                   ReadBytes(fields.Take("textureBytes"), fields.Path("textureBytes")));
  fields.Finish();
  return paint;
}

template <class T, class ReadElement>
CarSaverRecords::Array<T> ReadArray(const JsonValue& value, const std::string& path, ReadElement read) {
  if (value.kind == JsonValue::Kind::Null) {
    return std::nullopt;
  }
  if (value.kind != JsonValue::Kind::Array) {
    Fail(path, "expected an array or null");
  }
  std::vector<std::shared_ptr<T>> array;
  array.reserve(value.items.size());
  for (std::size_t i = 0; i < value.items.size(); ++i) {
    const JsonValue& item = value.items[i];
    if (item.kind == JsonValue::Kind::Null) {
      // Adds a null pointer, so later elements keep their index.
      array.emplace_back();
      continue;
    }
    // The index becomes part of the path, so an error in the third part starts with
    // "customParts[2]".
    Fields fields(item, path + "[" + std::to_string(i) + "]");
    array.push_back(std::make_shared<T>(read(fields)));
  }
  return array;
}

Record ReadRecord(const JsonValue& document) {
  // The empty path marks the top level, where fields are named without a prefix.
  Fields fields(document, "");
  const JsonValue& type = fields.Take("type");
  if (type.kind != JsonValue::Kind::String) {
    Fail("type", "expected a string");
  }
  if (type.text == "CarData") {
    CarSaverRecords::CarData car;
    car.customParts = ReadArray<CarSaverRecords::SCustomPart>(fields.Take("customParts"), "customParts", ReadPart);
    car.colors = ReadArray<CarSaverRecords::SColorableObject>(fields.Take("colors"), "colors", ReadColour);
    car.textures = ReadArray<CarSaverRecords::SPaintableObject>(fields.Take("textures"), "textures", ReadPaint);
    fields.Finish();
    return car;
  }
  if (type.text == "CarPerformanceData") {
    CarSaverRecords::CarPerformanceData data;
    data.selectedMotor = ReadInt(fields.Take("selectedMotor"), "selectedMotor");
    data.selectedTransmission = ReadInt(fields.Take("selectedTransmission"), "selectedTransmission");
    data.selectedTurbo = ReadInt(fields.Take("selectedTurbo"), "selectedTurbo");
    data.selectedNitro = ReadInt(fields.Take("selectedNitro"), "selectedNitro");
    data.selectedTire = ReadInt(fields.Take("selectedTire"), "selectedTire");
    fields.Finish();
    return data;
  }
  if (type.text == "SCustomPart") {
    return ReadPart(fields);
  }
  if (type.text == "SColorableObject") {
    return ReadColour(fields);
  }
  if (type.text == "SPaintableObject") {
    return ReadPaint(fields);
  }
  Fail("type", "\"" + type.text + "\" is not a record type");
}

}  // namespace

std::string RecordJson::Write(const CarSaverRecords::AnyRecord& record) {
  return std::visit([](const auto& r) { return WriteRecord(r); }, record);
}

engine::nrbf::Result<CarSaverRecords::AnyRecord> RecordJson::Read(std::string_view document) {
  auto json = JsonValue::Parse(document);
  if (!json) {
    return engine::nrbf::Result<Record>::Fail("not valid JSON: " + json.Error());
  }
  try {
    // The readers hold references into json, which lives until ReadRecord has returned its own
    // record. Only FieldError is caught, so something like bad_alloc passes on to the caller.
    return engine::nrbf::Result<Record>::Ok(ReadRecord(*json));
  } catch (const FieldError& error) {
    return engine::nrbf::Result<Record>::Fail(error.what());
  }
}
