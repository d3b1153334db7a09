/*
 * Lets a test spell out a binary stream record by record and supplies the schema to read it
 * against. Each StreamBuilder call appends bytes and returns the builder, so a stream is one chain
 * of calls whose order is the order of the bytes. Nothing checks ids, lengths, counts or order,
 * which is what allows malformed streams to be made. Class, CarDataRoot and PartRoot stop where
 * the member values begin, and ClassArray where the elements begin; the caller must append those
 * in declared order. The Member helpers describe what a class record declares, which may differ on
 * purpose from what CarSchema says.
 */
#pragma once

// Hand-made streams for the reader's tests, and a copy of the car record classes: the engine
// knows no game classes, so its tests bring their own.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <engine/serialization/Schema.h>
#include <engine/serialization/Writer.h>

namespace test_streams {

using engine::nrbf::BinaryType;
using engine::nrbf::PrimitiveType;

// The plus sign joins a nested class to its outer class, as in .NET type names. The reader matches
// the name exactly; the same name with a dot is an unknown class.
inline constexpr const char* kPart = "CarSaver+SCustomPart";
inline constexpr const char* kColor = "CarSaver+SColorableObject";
inline constexpr const char* kPaint = "CarSaver+SPaintableObject";
inline constexpr const char* kCar = "CarSaver+CarData";
inline constexpr const char* kPerformance = "CarSaver+CarPerformanceData";

/// The five record classes, and "Chain" (a class that refers to its own kind, for cycles).
inline const engine::nrbf::Schema& CarSchema() {
  // Fills the schema in a constructor, so that the static object below can be const from the
  // start.
  struct Holder {
    engine::nrbf::Schema schema;
    Holder() {
      using engine::nrbf::ClassDef;
      using engine::nrbf::MemberType;
      const auto text = MemberType::OfString();
      const auto int32 = MemberType::OfPrimitive(PrimitiveType::Int32);
      const auto single = MemberType::OfPrimitive(PrimitiveType::Single);
      // Member order matters: tests address members by position, so tag is 0 and selected is 1.
      // Reordering a list here would make them look at the wrong member.
      schema.Add(ClassDef{kPart, {{"tag", text}, {"selected", int32}}});
      schema.Add(ClassDef{kColor, {{"tag", text}, {"r", single}, {"g", single}, {"b", single}, {"a", single}}});
      schema.Add(
          ClassDef{kPaint, {{"tag", text}, {"textureBytes", MemberType::OfPrimitiveArray(PrimitiveType::Byte)}}});
      // An array member is typed by its element class name followed by "[]", and the same spelling
      // must appear in a stream's declaration.
      schema.Add(ClassDef{kCar,
                          {{"customParts", MemberType::OfClass(std::string(kPart) + "[]")},
                           {"colors", MemberType::OfClass(std::string(kColor) + "[]")},
                           {"textures", MemberType::OfClass(std::string(kPaint) + "[]")}}});
      schema.Add(ClassDef{kPerformance,
                          {{"selectedMotor", int32},
                           {"selectedTransmission", int32},
                           {"selectedTurbo", int32},
                           {"selectedNitro", int32},
                           {"selectedTire", int32}}});
      schema.Add(ClassDef{"Chain", {{"next", MemberType::OfClass("Chain")}, {"value", int32}}});
    }
  };
  // Built once, on the first call, and kept until the program ends, so the returned reference
  // stays valid for every test.
  static const Holder holder;
  return holder.schema;
}

/// One member as a class record declares it.
struct Member {
  // The last two arguments count only for some types: primitive for Primitive and PrimitiveArray,
  // className for Class. For others, such as String and Object, Class() writes neither, so the
  // defaults do no harm.
  Member(std::string name_, BinaryType type_, PrimitiveType primitive_ = PrimitiveType::Int32,
         std::string className_ = {})
      : name(std::move(name_)), type(type_), primitive(primitive_), className(std::move(className_)) {}

  std::string name;
  BinaryType type;
  PrimitiveType primitive;
  // For an array member this is the array's name, with "[]" at the end.
  std::string className;
};
inline Member StringMember(std::string name) { return {std::move(name), BinaryType::String}; }
// Passing another primitive type declares the member differently from the schema, as the tests for
// Double, Char and Int64 do.
inline Member IntMember(std::string name, PrimitiveType type = PrimitiveType::Int32) {
  return {std::move(name), BinaryType::Primitive, type};
}
inline Member ClassMember(std::string name, std::string className) {
  return {std::move(name), BinaryType::Class, PrimitiveType::Int32, std::move(className)};
}

/// Appends records and raw values, little-endian, as a formatter would lay them out.
class StreamBuilder {
 public:
  StreamBuilder& U8(std::uint8_t value) {
    bytes.push_back(value);
    return *this;
  }
  StreamBuilder& I32(std::int32_t value) {
    for (int i = 0; i < 4; ++i) {
      // Goes through uint32_t so that negative numbers shift as plain bits: -1 gives ff ff ff ff,
      // and 1 gives 01 00 00 00.
      bytes.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) >> (8 * i)));
    }
    return *this;
  }
  StreamBuilder& Raw(std::initializer_list<std::uint8_t> raw) {
    bytes.insert(bytes.end(), raw);
    return *this;
  }
  // Writes the length in bytes, not characters, then the text unchanged, so invalid UTF-8 can be
  // put in. The length goes out in groups of seven bits, lowest first, with the high bit set on
  // all but the last: 300 becomes ac 02, and an empty text is a single 00.
  StreamBuilder& Text(std::string_view text) {
    std::uint32_t length = static_cast<std::uint32_t>(text.size());
    while (length >= 0x80) {
      U8(static_cast<std::uint8_t>(length | 0x80));
      length >>= 7;
    }
    U8(static_cast<std::uint8_t>(length));
    bytes.insert(bytes.end(), text.begin(), text.end());
    return *this;
  }
  // The root id is not tied to any later record: Header(5) followed by only object 1 gives the
  // missing-root case.
  StreamBuilder& Header(std::int32_t rootId = 1, std::int32_t major = 1, std::int32_t minor = 0) {
    return U8(0).I32(rootId).I32(-1).I32(major).I32(minor);
  }
  // The default id 2 is also the default library of Class and ClassArray, so a chain that keeps
  // the defaults needs one Library() call before them.
  StreamBuilder& Library(std::int32_t id = 2, std::string_view name = engine::nrbf::kDefaultLibraryName) {
    return U8(12).I32(id).Text(name);
  }
  /// A ClassWithMembersAndTypes record up to its member values.
  StreamBuilder& Class(std::int32_t id, std::string_view name, const std::vector<Member>& members,
                       std::int32_t library = 2) {
    // The declaration is laid out by column: all names, then all type tags, then the extra data of
    // those types that have any. That is why there are three loops; joining them would mix the
    // columns.
    U8(5).I32(id).Text(name).I32(static_cast<std::int32_t>(members.size()));
    for (const Member& m : members) {
      Text(m.name);
    }
    for (const Member& m : members) {
      U8(static_cast<std::uint8_t>(m.type));
    }
    for (const Member& m : members) {
      if (m.type == BinaryType::Primitive || m.type == BinaryType::PrimitiveArray) {
        U8(static_cast<std::uint8_t>(m.primitive));
      } else if (m.type == BinaryType::Class) {
        // The member's class is given the same library id as the record itself.
        Text(m.className).I32(library);
      }
    }
    return I32(library);
  }
  // Carries no declaration of its own. The member values that follow are laid out as the object
  // metadataId declared them.
  StreamBuilder& ClassWithId(std::int32_t id, std::int32_t metadataId) { return U8(1).I32(id).I32(metadataId); }
  StreamBuilder& String(std::int32_t id, std::string_view text) { return U8(6).I32(id).Text(text); }
  StreamBuilder& Ref(std::int32_t id) { return U8(9).I32(id); }
  StreamBuilder& Null() { return U8(10); }
  // The count is a single byte, so a run of more than 255 needs ManyNulls, whose signed 32-bit
  // count also allows a negative run.
  StreamBuilder& Nulls(std::uint8_t count) { return U8(13).U8(count); }
  StreamBuilder& ManyNulls(std::int32_t count) { return U8(14).I32(count); }
  /// A BinaryArray record of a user class, up to its elements.
  StreamBuilder& ClassArray(std::int32_t id, std::int32_t length, std::string_view elementClass,
                            std::int32_t library = 2) {
    // Describes a single-dimension array: rank 1, then its one length. elementClass is the bare
    // class name, without the "[]" that ClassMember needs for the same array.
    return U8(7).I32(id).U8(0).I32(1).I32(length).U8(4).Text(elementClass).I32(library);
  }
  // The length is taken from the data, so a false length has to be written with U8 and I32
  // directly.
  StreamBuilder& ByteArray(std::int32_t id, const std::vector<std::uint8_t>& data) {
    U8(15).I32(id).I32(static_cast<std::int32_t>(data.size())).U8(2);
    bytes.insert(bytes.end(), data.begin(), data.end());
    return *this;
  }
  StreamBuilder& End() { return U8(11); }

  /// The CarData root (id 1) with its three arrays as references 3, 4, 5.
  StreamBuilder& CarDataRoot() {
    // The next three values are customParts, colors and textures, as in Ref(3).Null().Null(); the
    // array records they refer to come after all three.
    return Header().Library().Class(1, kCar,
                                    {ClassMember("customParts", std::string(kPart) + "[]"),
                                     ClassMember("colors", std::string(kColor) + "[]"),
                                     ClassMember("textures", std::string(kPaint) + "[]")});
  }
  /// A lone SCustomPart root (id 1) with its type declarations.
  StreamBuilder& PartRoot() {
    // The tag and then the int must follow, as in Null().I32(1).
    return Header().Library().Class(1, kPart, {StringMember("tag"), IntMember("selected")});
  }

  // Public so that tests can hand it straight to ReadGraph.
  std::vector<std::uint8_t> bytes;
};

}  // namespace test_streams
