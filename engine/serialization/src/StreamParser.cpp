/*
 * Turns a serialized byte stream into a Graph in one forward pass, checking it against the schema
 * on the way. Record readers add nodes, register their ids and write plain values directly, while
 * references are queued as fixups because they may point to objects further on. The end record
 * triggers the rest: fixups are resolved and type-checked, cycles are rejected and the root is
 * set. Read position, id tables and element budget are shared by the readers, and problems in the
 * stream are thrown as ParseError.
 */
#include "StreamParser.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <utility>

#include "Utf8.h"

namespace engine::nrbf {
namespace {

/// Null runs let a few bytes stand for many array elements; this many come free on top of
/// one element per byte of input, far more than any car record holds.
constexpr std::size_t kFreeArrayElements = 4096;

std::string Quote(std::string_view text) {
  std::string quoted = "\"";
  quoted.append(text).append("\"");
  return quoted;
}

const char* PrimitiveName(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Boolean: return "Boolean";
    case PrimitiveType::Byte: return "Byte";
    case PrimitiveType::Char: return "Char";
    case PrimitiveType::Decimal: return "Decimal";
    case PrimitiveType::Double: return "Double";
    case PrimitiveType::Int16: return "Int16";
    case PrimitiveType::Int32: return "Int32";
    case PrimitiveType::Int64: return "Int64";
    case PrimitiveType::SByte: return "SByte";
    case PrimitiveType::Single: return "Single";
    case PrimitiveType::TimeSpan: return "TimeSpan";
    case PrimitiveType::DateTime: return "DateTime";
    case PrimitiveType::UInt16: return "UInt16";
    case PrimitiveType::UInt32: return "UInt32";
    case PrimitiveType::UInt64: return "UInt64";
  }
  return "?";
}

const char* BinaryTypeName(BinaryType type) {
  switch (type) {
    case BinaryType::Primitive: return "Primitive";
    case BinaryType::String: return "String";
    case BinaryType::Object: return "Object";
    case BinaryType::SystemClass: return "SystemClass";
    case BinaryType::Class: return "Class";
    case BinaryType::ObjectArray: return "ObjectArray";
    case BinaryType::StringArray: return "StringArray";
    case BinaryType::PrimitiveArray: return "PrimitiveArray";
  }
  return "?";
}

bool IsSigned(PrimitiveType type) {
  return type == PrimitiveType::SByte || type == PrimitiveType::Int16 || type == PrimitiveType::Int32 ||
         type == PrimitiveType::Int64;
}

/// An integer of one width as the raw bits of another; false when it does not fit.
/// Works on sign and magnitude, so UInt64 values beyond Int64's range need no wider type.
bool ConvertInteger(std::uint64_t raw, PrimitiveType from, PrimitiveType to, std::uint64_t& bits) {
  const unsigned fromBits = static_cast<unsigned>(PrimitiveSize(from) * 8);
  const unsigned toBits = static_cast<unsigned>(PrimitiveSize(to) * 8);
  // Shifting a 64-bit value by 64 is undefined, so full width gets its own case.
  const std::uint64_t toMask = toBits < 64 ? (std::uint64_t{1} << toBits) - 1 : ~std::uint64_t{0};
  const bool negative = IsSigned(from) && ((raw >> (fromBits - 1)) & 1) != 0;
  if (!negative) {
    // A signed target loses its top bit to the sign: the largest value is 127 for SByte, against
    // 255 for Byte.
    const std::uint64_t max = IsSigned(to) ? (std::uint64_t{1} << (toBits - 1)) - 1 : toMask;
    bits = raw;
    return raw <= max;
  }
  // Fills the bits above the source width with ones. Int16 -2 arrives as 0xFFFE, becomes
  // 0xFFFFFFFFFFFFFFFE, and negating that gives magnitude 2.
  const std::uint64_t extended = fromBits < 64 ? raw | (~std::uint64_t{0} << fromBits) : raw;
  const std::uint64_t magnitude = std::uint64_t{0} - extended;
  // The negative side reaches one further than the positive: magnitude 128 fits SByte as -128,
  // while 129 does not.
  if (!IsSigned(to) || magnitude > (std::uint64_t{1} << (toBits - 1))) {
    return false;
  }
  // Negates again and cuts to the target width, so magnitude 2 becomes 0xFFFFFFFE for Int32.
  bits = (std::uint64_t{0} - magnitude) & toMask;
  return true;
}

}  // namespace

// The table is indexed by the record number, so its order must follow RecordType from 0 to 17. The
// two method records lie beyond a gap and are handled one by one.
std::string RecordName(std::uint8_t type) {
  static constexpr const char* kNames[] = {
      "SerializedStreamHeader", "ClassWithId", "SystemClassWithMembers", "ClassWithMembers",
      "SystemClassWithMembersAndTypes", "ClassWithMembersAndTypes", "BinaryObjectString", "BinaryArray",
      "MemberPrimitiveTyped", "MemberReference", "ObjectNull", "MessageEnd", "BinaryLibrary",
      "ObjectNullMultiple256", "ObjectNullMultiple", "ArraySinglePrimitive", "ArraySingleObject",
      "ArraySingleString"};
  if (type < std::size(kNames)) {
    return std::string(kNames[type]) + " (" + std::to_string(type) + ")";
  }
  if (type == static_cast<std::uint8_t>(RecordType::MethodCall)) {
    return "MethodCall (21)";
  }
  if (type == static_cast<std::uint8_t>(RecordType::MethodReturn)) {
    return "MethodReturn (22)";
  }
  return "unknown record type " + std::to_string(type);
}

// Limits scale with the input. A stream of 1000 bytes gets flat id tables for ids below 314 and a
// budget of 5096 array elements in total.
StreamParser::StreamParser(std::span<const std::uint8_t> bytes, const Schema& schema)
    : m_bytes(bytes),
      m_schema(schema),
      m_objects(bytes.size() / 4 + 64),
      m_layoutOfObject(bytes.size() / 4 + 64),
      m_elementBudget(bytes.size() + kFreeArrayElements) {
  m_graph.Reserve(64);
  m_fixups.reserve(64);
}

// Can run once per parser, since the finished graph is moved out.
Graph StreamParser::Parse() {
  ReadHeader();
  for (;;) {
    const std::size_t start = m_pos;
    if (m_pos == m_bytes.size()) {
      FailAt(start, "the stream ends before its end record");
    }
    const std::uint8_t type = U8();
    switch (static_cast<RecordType>(type)) {
      case RecordType::BinaryLibrary:
        ReadLibrary();
        break;
      case RecordType::ClassWithMembersAndTypes:
        ReadClassWithMembersAndTypes();
        break;
      case RecordType::ClassWithId:
        ReadClassWithId();
        break;
      case RecordType::BinaryArray:
        ReadBinaryArray();
        break;
      case RecordType::ArraySinglePrimitive:
        ReadArraySinglePrimitive();
        break;
      case RecordType::BinaryObjectString:
        ReadTopLevelString();
        break;
      case RecordType::MessageEnd:
        // Resolving comes first because the cycle check follows the references it fills in. The
        // root is looked up last, when all ids are registered.
        Resolve();
        CheckForCycles();
        m_graph.SetRoot(Root());
        return std::move(m_graph);
      default:
        FailAt(start, RecordName(type) + " is not allowed here");
    }
  }
}

void StreamParser::ReadHeader() {
  if (m_bytes.empty() || m_bytes[0] != static_cast<std::uint8_t>(RecordType::SerializedStreamHeader)) {
    FailAt(0, "the stream does not start with a header record");
  }
  m_pos = 1;
  m_rootId = I32();
  I32();  // header id: no header objects are read
  const std::int32_t major = I32();
  const std::int32_t minor = I32();
  if (major != 1 || minor != 0) {
    // Byte 0 is the record type and two 4-byte ids follow, so the major version starts at byte 9.
    FailAt(9, "format version " + std::to_string(major) + "." + std::to_string(minor) + " is not 1.0");
  }
}

void StreamParser::ReadLibrary() {
  const std::size_t start = m_pos;
  const std::int32_t id = I32();
  Utf8String();  // any library: the classes are matched by their names
  if (std::find(m_libraries.begin(), m_libraries.end(), id) != m_libraries.end()) {
    FailAt(start, "library id " + std::to_string(id) + " is defined twice");
  }
  m_libraries.push_back(id);
}

// Reads a class description together with its first object. The stream may list the members in
// another order than the schema and may leave some out; slots maps each listed member to its
// schema position, and omitted ones keep the value AddObject gave them.
void StreamParser::ReadClassWithMembersAndTypes() {
  const std::size_t start = m_pos;
  const std::int32_t id = I32();
  const std::string_view name = Utf8String();
  const ClassDef* classDef = m_schema.Find(name);
  if (classDef == nullptr) {
    FailAt(start, "unknown class " + Quote(name));
  }
  const std::int32_t count = I32();
  // Bounding the count by the schema also bounds the loops and lists below.
  if (count < 0 || static_cast<std::size_t>(count) > classDef->members.size()) {
    FailAt(start, "class " + classDef->name + " is declared with " + std::to_string(count) + " members; it has " +
                      std::to_string(classDef->members.size()));
  }
  Layout layout{classDef, {}};
  std::vector<std::uint32_t> slots;
  std::vector<bool> seen(classDef->members.size(), false);
  for (std::int32_t i = 0; i < count; ++i) {
    const std::size_t at = m_pos;
    const std::string_view memberName = Utf8String();
    const int slot = classDef->FindMember(memberName);
    if (slot < 0) {
      FailAt(at, "class " + classDef->name + " has no member " + Quote(memberName));
    }
    if (seen[static_cast<std::size_t>(slot)]) {
      FailAt(at, "member " + Quote(memberName) + " of class " + classDef->name + " appears twice");
    }
    seen[static_cast<std::size_t>(slot)] = true;
    slots.push_back(static_cast<std::uint32_t>(slot));
  }
  std::vector<BinaryType> declared;
  // The type codes of all members come as one block, ahead of the extra details that some types
  // carry, so the two need separate passes.
  for (std::int32_t i = 0; i < count; ++i) {
    const std::uint8_t type = U8();
    if (type > static_cast<std::uint8_t>(BinaryType::PrimitiveArray)) {
      FailAt(m_pos - 1, "member type " + std::to_string(type) + " does not exist");
    }
    declared.push_back(static_cast<BinaryType>(type));
  }
  for (std::size_t i = 0; i < slots.size(); ++i) {
    layout.members.push_back(ReadMemberType(*classDef, slots[i], declared[i]));
  }
  RequireLibrary(I32());

  const NodeIndex node = m_graph.AddObject(*classDef);
  // Throws on a repeated id, which is why the result of the layout insert below needs no check.
  Register(id, node);
  m_layoutOfObject.Insert(id, static_cast<std::uint32_t>(m_layouts.size()));
  m_layouts.push_back(std::move(layout));
  ReadMemberValues(node, m_layouts.back());
}

// Consumes the details that follow a type code and decides whether the declared type suits the
// schema member. The Int32 placed in the result is a filler unless the member is a primitive or a
// primitive array.
StreamParser::StreamMember StreamParser::ReadMemberType(const ClassDef& classDef, std::uint32_t slot,
                                                        BinaryType declared) {
  const std::size_t start = m_pos;
  const MemberType& expected = classDef.members[slot].type;
  StreamMember result{slot, declared, PrimitiveType::Int32};
  bool fits = false;
  std::string_view className;
  switch (declared) {
    case BinaryType::Primitive:
    case BinaryType::PrimitiveArray: {
      const std::uint8_t raw = U8();
      result.primitive = static_cast<PrimitiveType>(raw);
      if (PrimitiveSize(result.primitive) == 0) {
        FailAt(start, "member " + classDef.name + "." + classDef.members[slot].name +
                          " has unsupported primitive type " + std::to_string(raw));
      }
      // A single integer may differ in width or sign from the schema, because ReadPrimitiveValue
      // converts it. Array elements are copied as raw bytes, so their type must match exactly.
      fits = expected.binary == declared &&
             (result.primitive == expected.primitive ||
              (declared == BinaryType::Primitive && IsIntegerPrimitive(result.primitive) &&
               IsIntegerPrimitive(expected.primitive)));
      break;
    }
    case BinaryType::String:
    // A member declared as a general object is accepted where the schema wants a string;
    // ReadStringValue and Resolve then make sure that its value is one.
    case BinaryType::Object:
      fits = expected.binary == BinaryType::String;
      break;
    case BinaryType::Class:
      className = Utf8String();
      RequireLibrary(I32());
      fits = expected.binary == BinaryType::Class && expected.className == className;
      break;
    case BinaryType::SystemClass:
      // Read only for the error text; fits stays false, so this type is refused.
      className = Utf8String();
      break;
    default:
      break;
  }
  if (!fits) {
    std::string declaredText = BinaryTypeName(declared);
    if (declared == BinaryType::Primitive || declared == BinaryType::PrimitiveArray) {
      declaredText += std::string(" ") + PrimitiveName(result.primitive);
    } else if (!className.empty()) {
      declaredText.append(" ").append(className);
    }
    FailAt(start, "member " + classDef.name + "." + classDef.members[slot].name + " is declared " + declaredText +
                      ", which does not fit its type");
  }
  return result;
}

// Reads an object that borrows the member layout of an earlier one. If object 5 was described in
// full, a record with id 9 and metadata id 5 reuses its layout.
void StreamParser::ReadClassWithId() {
  const std::size_t start = m_pos;
  const std::int32_t id = I32();
  const std::int32_t metadataId = I32();
  const std::uint32_t layoutIndex = m_layoutOfObject.Find(metadataId);
  if (layoutIndex == IdTable::kAbsent) {
    FailAt(start, "metadata id " + std::to_string(metadataId) + " names no earlier class object");
  }
  const NodeIndex node = m_graph.AddObject(*m_layouts[layoutIndex].classDef);
  Register(id, node);
  // Entering the new id as well lets later records name this object, not just the first one, as
  // their source.
  m_layoutOfObject.Insert(id, layoutIndex);
  ReadMemberValues(node, m_layouts[layoutIndex]);
}

void StreamParser::ReadMemberValues(NodeIndex node, const Layout& layout) {
  for (const StreamMember& member : layout.members) {
    switch (member.declared) {
      case BinaryType::Primitive:
        ReadPrimitiveValue(node, member);
        break;
      case BinaryType::String:
      case BinaryType::Object:
        ReadStringValue(node, member.slot);
        break;
      // Only classes, class arrays and primitive arrays get here, since ReadMemberType refuses the
      // other types. Their values must be references or null, so reading a member never recurses
      // into a nested object.
      default:
        ReadReferenceValue(node, member.slot);
        break;
    }
  }
}

void StreamParser::ReadPrimitiveValue(NodeIndex node, const StreamMember& member) {
  const std::size_t start = m_pos;
  const std::uint64_t raw = Uint(PrimitiveSize(member.primitive));
  const PrimitiveType expected = m_graph[node].classDef->members[member.slot].type.primitive;
  std::uint64_t bits = raw;
  // Equal types skip the conversion and keep their exact bits. An Int32 of 300 for a Byte member
  // fails here, while 200 is stored.
  if (member.primitive != expected && !ConvertInteger(raw, member.primitive, expected, bits)) {
    FailAt(start, MemberName(node, member.slot) + " holds a value out of range for " + PrimitiveName(expected));
  }
  m_graph.Members(node)[member.slot].bits = bits;
}

void StreamParser::ReadStringValue(NodeIndex node, std::uint32_t slot) {
  const std::size_t start = m_pos;
  const std::uint8_t type = U8();
  switch (static_cast<RecordType>(type)) {
    case RecordType::BinaryObjectString: {
      const std::int32_t id = I32();
      Node text;
      text.kind = NodeKind::String;
      text.text = String::Instance(std::string(Utf8String()));
      const NodeIndex textNode = m_graph.AddNode(std::move(text));
      // Registering the inline string lets other members refer to the same node by id.
      Register(id, textNode);
      m_graph.Members(node)[slot].ref = textNode;
      return;
    }
    case RecordType::MemberReference:
      // The target may not have been read yet, so node, slot and id wait for Resolve; the offset
      // lets a later error point back to this record.
      m_fixups.push_back({node, slot, I32(), start});
      return;
    case RecordType::ObjectNull:
      // Nothing to store: the slot stays as AddObject created it.
      return;
    default:
      FailAt(start, MemberName(node, slot) + ": expected a string, a reference or null, found " + RecordName(type));
  }
}

void StreamParser::ReadReferenceValue(NodeIndex node, std::uint32_t slot) {
  const std::size_t start = m_pos;
  const std::uint8_t type = U8();
  if (type == static_cast<std::uint8_t>(RecordType::MemberReference)) {
    m_fixups.push_back({node, slot, I32(), start});
  } else if (type != static_cast<std::uint8_t>(RecordType::ObjectNull)) {
    FailAt(start, MemberName(node, slot) + ": expected a reference or null, found " + RecordName(type) +
                      " written in its place");
  }
}

// Reads an array of class objects: a description, then records that fill the elements in order,
// each covering one element or a run of nulls.
void StreamParser::ReadBinaryArray() {
  const std::size_t start = m_pos;
  const std::int32_t id = I32();
  const std::uint8_t arrayType = U8();
  const std::int32_t rank = I32();
  if (arrayType != kBinaryArraySingle || rank != 1) {
    FailAt(start, "array " + std::to_string(id) + ": only single-dimension arrays are read");
  }
  const std::int32_t length = I32();
  if (length < 0) {
    FailAt(start, "array " + std::to_string(id) + " has negative length " + std::to_string(length));
  }
  const std::uint8_t elementType = U8();
  if (elementType != static_cast<std::uint8_t>(BinaryType::Class)) {
    FailAt(start, "array " + std::to_string(id) + " of element type " + std::to_string(elementType) +
                      ": only arrays of record classes are read");
  }
  const std::string_view className = Utf8String();
  RequireLibrary(I32());
  const ClassDef* elementClass = m_schema.Find(className);
  if (elementClass == nullptr) {
    FailAt(start, "array " + std::to_string(id) + " of unknown class " + Quote(className));
  }
  const auto count = static_cast<std::size_t>(length);
  // The length cannot be compared with the bytes left, because one 5-byte record may stand for a
  // very long null run. All arrays of the stream draw on one budget instead, and the check comes
  // before the memory is allocated.
  if (count > m_elementBudget) {
    FailAt(start, "array " + std::to_string(id) + " of " + std::to_string(count) +
                      " elements is longer than a stream of this size can describe");
  }
  m_elementBudget -= count;
  const NodeIndex node = m_graph.AddObjectArray(*elementClass, count);
  Register(id, node);

  std::size_t index = 0;
  while (index < count) {
    const std::size_t at = m_pos;
    const std::uint8_t type = U8();
    std::size_t nulls = 0;
    switch (static_cast<RecordType>(type)) {
      case RecordType::MemberReference:
        // For an array, the slot of a fixup is the element index.
        m_fixups.push_back({node, static_cast<std::uint32_t>(index), I32(), at});
        ++index;
        continue;
      case RecordType::ObjectNull:
        nulls = 1;
        break;
      case RecordType::ObjectNullMultiple256:
        nulls = U8();
        break;
      case RecordType::ObjectNullMultiple: {
        const std::int32_t run = I32();
        // A negative run becomes 0, so the check below refuses it.
        nulls = run < 0 ? 0 : static_cast<std::size_t>(run);
        break;
      }
      default:
        FailAt(at, "element " + std::to_string(index) + " of array " + std::to_string(id) +
                       ": expected a reference or null, found " + RecordName(type));
    }
    // Refusing empty runs makes each pass advance the index. With 10 elements and index 7, a run
    // of 3 fits and one of 4 fails.
    if (nulls == 0 || nulls > count - index) {
      FailAt(at, "a run of " + std::to_string(nulls) + " nulls does not fit array " + std::to_string(id) + " (" +
                     std::to_string(count - index) + " elements left)");
    }
    // The elements were created as kNullNode, so skipping them is enough.
    index += nulls;
  }
}

void StreamParser::ReadArraySinglePrimitive() {
  const std::size_t start = m_pos;
  const std::int32_t id = I32();
  const std::int32_t length = I32();
  const std::uint8_t rawType = U8();
  const auto type = static_cast<PrimitiveType>(rawType);
  const std::size_t size = PrimitiveSize(type);
  // Must precede the length check below: with a size of 0, any length would seem to need no bytes.
  if (size == 0) {
    FailAt(start, "array " + std::to_string(id) + " has unsupported primitive type " + std::to_string(rawType));
  }
  if (length < 0) {
    FailAt(start, "array " + std::to_string(id) + " has negative length " + std::to_string(length));
  }
  // Computed in 64 bits, since a length near 2^31 times 8 does not fit in 32.
  const std::uint64_t bytes = static_cast<std::uint64_t>(length) * size;
  if (bytes > m_bytes.size() - m_pos) {
    FailAt(start, "array " + std::to_string(id) + " needs " + std::to_string(bytes) + " bytes, only " +
                      std::to_string(m_bytes.size() - m_pos) + " are left");
  }
  Node node;
  node.kind = NodeKind::PrimitiveArray;
  node.elementType = type;
  const std::uint8_t* begin = m_bytes.data() + m_pos;
  // Copies the bytes, so the graph does not depend on the input buffer after parsing.
  node.data = std::make_shared<const std::vector<std::uint8_t>>(begin, begin + bytes);
  m_pos += static_cast<std::size_t>(bytes);
  Register(id, m_graph.AddNode(std::move(node)));
}

void StreamParser::ReadTopLevelString() {
  const std::int32_t id = I32();
  Node node;
  node.kind = NodeKind::String;
  node.text = String::Instance(std::string(Utf8String()));
  Register(id, m_graph.AddNode(std::move(node)));
}

void StreamParser::Resolve() {
  for (const Fixup& fixup : m_fixups) {
    Resolve(fixup);
  }
}

// Checks that the target suits the slot that refers to it, and only then stores its index. Array
// elements are checked against the array's class, members against their schema type.
void StreamParser::Resolve(const Fixup& fixup) {
  const NodeIndex target = m_objects.Find(fixup.id);
  if (target == IdTable::kAbsent) {
    FailAt(fixup.offset, "reference to object " + std::to_string(fixup.id) + ", which the stream does not hold");
  }
  Node& holder = m_graph[fixup.node];
  const Node& found = m_graph[target];
  bool fits = false;
  std::string where;
  if (holder.kind == NodeKind::ObjectArray) {
    fits = found.kind == NodeKind::Object && found.classDef == holder.classDef;
    where = "element " + std::to_string(fixup.slot) + " of an array of " + holder.classDef->name;
  } else {
    const MemberType& type = holder.classDef->members[fixup.slot].type;
    switch (type.binary) {
      case BinaryType::String:
        fits = found.kind == NodeKind::String;
        break;
      case BinaryType::PrimitiveArray:
        fits = found.kind == NodeKind::PrimitiveArray && found.elementType == type.primitive;
        break;
      case BinaryType::Class:
        // A member typed "Wheel[]" needs an object array whose class is "Wheel"; one typed "Wheel"
        // needs a single object. The kind is tested first because only these two kinds have a
        // classDef to follow.
        fits = found.kind == (type.IsClassArray() ? NodeKind::ObjectArray : NodeKind::Object) &&
               found.classDef->name == type.ElementClass();
        break;
      default:
        break;
    }
    where = MemberName(fixup.node, fixup.slot);
  }
  if (!fits) {
    FailAt(fixup.offset, where + " refers to object " + std::to_string(fixup.id) + ", which is " + Describe(target));
  }
  if (holder.kind == NodeKind::ObjectArray) {
    m_graph.Elements(fixup.node)[fixup.slot] = target;
  } else {
    m_graph.Members(fixup.node)[fixup.slot].ref = target;
  }
}

void StreamParser::CheckForCycles() const {
  // Depth-first with an explicit stack: a hostile stream must not be able to exhaust ours.
  enum : std::uint8_t { kUnseen, kOnPath, kDone };
  std::vector<std::uint8_t> state(m_graph.NodeCount(), kUnseen);
  std::vector<std::pair<NodeIndex, std::size_t>> stack;
  const auto childOf = [&](NodeIndex node, std::size_t i) -> NodeIndex {
    const Node& n = m_graph[node];
    if (i >= n.count) {
      // One below kNullNode signals that no slots are left, which keeps the end apart from a slot
      // that holds null. Strings and primitive arrays have count 0 and end at once.
      return kNullNode - 1;
    }
    return n.kind == NodeKind::Object ? m_graph.Members(node)[i].ref : m_graph.Elements(node)[i];
  };
  // Starting from each unseen node, not just the root, also finds cycles that the root does not
  // reach.
  for (NodeIndex start = 0; start < m_graph.NodeCount(); ++start) {
    if (state[start] != kUnseen) {
      continue;
    }
    state[start] = kOnPath;
    stack.emplace_back(start, 0);
    while (!stack.empty()) {
      // These names refer into the stack's last entry. next is advanced before a child is pushed,
      // because the push may move the stack's storage and leave both references dangling.
      auto& [node, next] = stack.back();
      const NodeIndex child = childOf(node, next++);
      if (child == kNullNode - 1) {
        state[node] = kDone;
        stack.pop_back();
      } else if (child != kNullNode) {
        if (state[child] == kOnPath) {
          Fail("the objects refer to each other in a cycle (through " + Describe(child) + ")");
        }
        if (state[child] == kUnseen) {
          // Marked when pushed, so a node enters the stack at most once. For A to B to A, both are
          // on the path when A comes up again, and the stream is refused.
          state[child] = kOnPath;
          stack.emplace_back(child, 0);
        }
      }
    }
  }
}

NodeIndex StreamParser::Root() const {
  const NodeIndex root = m_objects.Find(m_rootId);
  if (root == IdTable::kAbsent) {
    Fail("the root object " + std::to_string(m_rootId) + " is not in the stream");
  }
  // An id may belong to a string or an array, neither of which can serve as the root.
  if (m_graph[root].kind != NodeKind::Object) {
    Fail("the root object is " + Describe(root) + ", not a class object");
  }
  return root;
}

// Ties a stream id to its node for Resolve and Root. Negative ids are accepted; 0 and repeats
// throw.
void StreamParser::Register(std::int32_t id, NodeIndex node) {
  if (id == 0) {
    Fail("object id 0 is not allowed");
  }
  if (!m_objects.Insert(id, node)) {
    Fail("object id " + std::to_string(id) + " is used twice");
  }
}

// Must be called right after the id is read, since the error offset is taken as the 4 bytes just
// consumed.
void StreamParser::RequireLibrary(std::int32_t id) {
  if (std::find(m_libraries.begin(), m_libraries.end(), id) == m_libraries.end()) {
    FailAt(m_pos - 4, "library " + std::to_string(id) + " is used before it is defined");
  }
}

// The node must be an object, because the name comes from its class members.
std::string StreamParser::MemberName(NodeIndex node, std::uint32_t slot) const {
  const ClassDef& classDef = *m_graph[node].classDef;
  return "member " + classDef.name + "." + classDef.members[slot].name;
}

std::string StreamParser::Describe(NodeIndex node) const {
  const Node& n = m_graph[node];
  switch (n.kind) {
    case NodeKind::String:
      return "a string";
    case NodeKind::PrimitiveArray:
      return std::string("an array of ") + PrimitiveName(n.elementType);
    case NodeKind::Object:
      return "an object of class " + n.classDef->name;
    case NodeKind::ObjectArray:
      return "an array of " + n.classDef->name;
  }
  return "an object";
}

void StreamParser::Fail(const std::string& message) const { throw ParseError(message); }

void StreamParser::FailAt(std::size_t offset, const std::string& message) const {
  throw ParseError("at byte " + std::to_string(offset) + ": " + message);
}

std::uint8_t StreamParser::U8() {
  Need(1);
  return m_bytes[m_pos++];
}

std::int32_t StreamParser::I32() { return static_cast<std::int32_t>(static_cast<std::uint32_t>(Uint(4))); }

// Puts bytes together with the lowest first, whatever the machine's own order: 01 02 00 00 gives
// 513. Sizes up to 8 fit the result.
std::uint64_t StreamParser::Uint(std::size_t size) {
  Need(size);
  std::uint64_t value = 0;
  for (std::size_t i = 0; i < size; ++i) {
    value |= std::uint64_t{m_bytes[m_pos + i]} << (8 * i);
  }
  m_pos += size;
  return value;
}

void StreamParser::Need(std::size_t count) {
  // m_pos moves only past bytes known to exist, so the subtraction cannot wrap, whereas m_pos +
  // count could for a huge count.
  if (m_bytes.size() - m_pos < count) {
    FailAt(m_pos, "the stream is cut off (" + std::to_string(count) + " more bytes needed, " +
                      std::to_string(m_bytes.size() - m_pos) + " left)");
  }
}

// Each byte carries 7 bits, lowest group first, and its top bit says that another follows. AC 02
// gives 44 + 2 * 128 = 300.
std::uint32_t StreamParser::LengthPrefix() {
  const std::size_t start = m_pos;
  std::uint32_t value = 0;
  for (unsigned shift = 0; shift < 35; shift += 7) {
    const std::uint8_t byte = U8();
    // Four bytes supply 28 bits, so the fifth may add only 3 to stay within 31. The same test
    // refuses a fifth byte that asks for a sixth, so the loop always ends in a return or an error.
    if (shift == 28 && byte > 0x07) {
      FailAt(start, "a length prefix is larger than 2^31 - 1");
    }
    value |= static_cast<std::uint32_t>(byte & 0x7F) << shift;
    if ((byte & 0x80) == 0) {
      return value;
    }
  }
  FailAt(start, "a length prefix is larger than 2^31 - 1");
}

// Returns a view into the input, not a copy, so callers that keep the text make their own string.
// A length of 0 gives an empty view. The position moves past the text only after the length and
// encoding checks pass.
std::string_view StreamParser::Utf8String() {
  const std::size_t start = m_pos;
  const std::uint32_t length = LengthPrefix();
  if (length > m_bytes.size() - m_pos) {
    FailAt(start, "a string of " + std::to_string(length) + " bytes runs past the end of the stream (" +
                      std::to_string(m_bytes.size() - m_pos) + " left)");
  }
  const std::string_view text(reinterpret_cast<const char*>(m_bytes.data() + m_pos), length);
  if (!IsValidUtf8(text)) {
    FailAt(start, "a string is not valid UTF-8");
  }
  m_pos += length;
  return text;
}

}  // namespace engine::nrbf
