/*
 * Serializes an object graph into one byte stream, breadth first. WriteGraph reserves a buffer and
 * runs GraphWriter, which writes the header, the library record and then one record per queued
 * node, starting from the root. While a record is written, its references go through LookUp, which
 * hands out ids; newly met objects and arrays join the queue, and newly met strings are written in
 * place. Ids depend on the exact sequence of lookups, so reordering writes that call LookUp can
 * change the ids in the stream.
 */
#include "engine/serialization/Writer.h"

#include <cassert>
#include <utility>

#include "ByteSink.h"
#include "RecordType.h"
#include "Utf8.h"

namespace engine::nrbf {
namespace {

/// Stands for the library name in the id rule: the formatter looks it up like an object.
constexpr NodeIndex kLibraryLookup = kNullNode - 1;

// Good for a single Write: the ids, counter and queue build up from record to record and are not
// reset. The graph is held by reference and must outlive the writer.
class GraphWriter {
 public:
  GraphWriter(const Graph& graph, std::vector<std::uint8_t>& out)
      : m_graph(graph), m_sink(out), m_ids(graph.NodeCount(), 0) {
    m_queue.reserve(graph.NodeCount());
  }

  void Write(std::string_view libraryName) {
    const NodeIndex root = m_graph.Root();
    assert(root < m_graph.NodeCount() && m_graph[root].kind == NodeKind::Object);
    // The root has to be looked up before anything else so that it takes id 1, which the header
    // then names.
    const std::int32_t rootId = LookUp(root).id;
    m_queue.push_back(root);

    m_sink.U8(static_cast<std::uint8_t>(RecordType::SerializedStreamHeader));
    m_sink.I32(rootId);
    m_sink.I32(-1);  // no header objects
    m_sink.I32(1);  // major version
    m_sink.I32(0);  // minor version

    // The formatter meets the library when it writes the root's class, right after the root.
    m_previous = kLibraryLookup;
    // The root's lookup left the counter at 2, so the library takes 2 and the next new object gets
    // 3 or more. The class records written later refer to the constant kLibraryId, which is why
    // the two must agree.
    const std::int32_t libraryId = m_counter++;
    assert(libraryId == kLibraryId);
    m_sink.U8(static_cast<std::uint8_t>(RecordType::BinaryLibrary));
    m_sink.I32(libraryId);
    Text(libraryName);

    // Runs by index and rereads the size because WriteObject and WriteObjectArray append to the
    // queue during the loop. A node is queued only when its lookup is new, so cycles in the graph
    // still end.
    for (std::size_t head = 0; head < m_queue.size(); ++head) {
      const NodeIndex index = m_queue[head];
      switch (m_graph[index].kind) {
        case NodeKind::Object:
          WriteObject(index);
          break;
        case NodeKind::ObjectArray:
          WriteObjectArray(index);
          break;
        case NodeKind::PrimitiveArray:
          WritePrimitiveArray(index);
          break;
        case NodeKind::String:  // only a mistyped graph queues a string; keep the stream whole
          m_sink.U8(static_cast<std::uint8_t>(RecordType::BinaryObjectString));
          m_sink.I32(m_ids[index]);
          Text(m_graph[index].text.View());
          break;
      }
    }
    m_sink.U8(static_cast<std::uint8_t>(RecordType::MessageEnd));
  }

 private:
  struct Lookup {
    std::int32_t id;
    bool isNew;
  };

  /// The formatter's id rule: a new object takes the counter's value; every lookup moves the
  /// counter on, except one for the object looked up just before.
  Lookup LookUp(NodeIndex node) {
    // The initial kNullNode never matches here, since callers handle null targets before looking
    // them up.
    if (node == m_previous) {
      return {m_ids[node], false};
    }
    m_previous = node;
    std::int32_t& id = m_ids[node];
    const bool isNew = id == 0;
    if (isNew) {
      id = m_counter;
    }
    // Known nodes move the counter too, which leaves gaps. With the counter at 5, looking up new
    // A, A, new B, A gives ids 5, 5, 6, 5 and leaves the counter at 8, so the next new node gets
    // 8.
    ++m_counter;
    return {id, isNew};
  }

  void WriteObject(NodeIndex index) {
    const Node& node = m_graph[index];
    const ClassDef& classDef = *node.classDef;
    const std::int32_t id = m_ids[index];
    // The first object of a class carries the full member description; later ones name that
    // object's id and write only their values.
    if (const std::int32_t metadataId = MetadataIdOf(classDef); metadataId != 0) {
      m_sink.U8(static_cast<std::uint8_t>(RecordType::ClassWithId));
      m_sink.I32(id);
      m_sink.I32(metadataId);
    } else {
      m_metadataIds.emplace_back(&classDef, id);
      WriteClassMetadata(classDef, id);
    }
    // Values are matched to members by position, so the node must hold at least as many values as
    // its class has members.
    const std::span<const Value> members = m_graph.Members(index);
    for (std::size_t i = 0; i < classDef.members.size(); ++i) {
      const MemberType& type = classDef.members[i].type;
      const Value& value = members[i];
      switch (type.binary) {
        case BinaryType::Primitive:
          m_sink.Uint(value.bits, PrimitiveSize(type.primitive));
          break;
        case BinaryType::String:
          WriteStringValue(value.ref);
          break;
        default:
          WriteReference(value.ref);
          break;
      }
    }
  }

  void WriteClassMetadata(const ClassDef& classDef, std::int32_t id) {
    m_sink.U8(static_cast<std::uint8_t>(RecordType::ClassWithMembersAndTypes));
    m_sink.I32(id);
    m_sink.LengthPrefixed(classDef.name);
    m_sink.I32(static_cast<std::int32_t>(classDef.members.size()));
    for (const MemberDef& member : classDef.members) {
      m_sink.LengthPrefixed(member.name);
    }
    // Names, type bytes and extra type details go out as three separate runs in the same member
    // order. A reader needs all the type bytes first to know which members have details in the
    // last run.
    for (const MemberDef& member : classDef.members) {
      m_sink.U8(static_cast<std::uint8_t>(member.type.binary));
    }
    for (const MemberDef& member : classDef.members) {
      switch (member.type.binary) {
        case BinaryType::Primitive:
        case BinaryType::PrimitiveArray:
          m_sink.U8(static_cast<std::uint8_t>(member.type.primitive));
          break;
        case BinaryType::Class:
          m_sink.LengthPrefixed(member.type.className);
          m_sink.I32(kLibraryId);
          break;
        default:
          break;
      }
    }
    m_sink.I32(kLibraryId);
  }

  void WriteObjectArray(NodeIndex index) {
    const Node& node = m_graph[index];
    m_sink.U8(static_cast<std::uint8_t>(RecordType::BinaryArray));
    m_sink.I32(m_ids[index]);
    m_sink.U8(kBinaryArraySingle);
    m_sink.I32(1);  // rank
    const std::span<const NodeIndex> elements = m_graph.Elements(index);
    m_sink.I32(static_cast<std::int32_t>(elements.size()));
    m_sink.U8(static_cast<std::uint8_t>(BinaryType::Class));
    m_sink.LengthPrefixed(node.classDef->name);
    m_sink.I32(kLibraryId);
    // Nulls are counted and written only when a non-null element or the end is reached. The
    // elements A, null, null, B become a reference, one run record with count 2, and a reference.
    std::uint32_t nulls = 0;
    for (const NodeIndex element : elements) {
      if (element == kNullNode) {
        ++nulls;
        continue;
      }
      WriteNullRun(nulls);
      nulls = 0;
      WriteReference(element);
    }
    // Writes the nulls at the end of the array, which no later element would flush.
    WriteNullRun(nulls);
  }

  void WritePrimitiveArray(NodeIndex index) {
    const Node& node = m_graph[index];
    const std::size_t size = PrimitiveSize(node.elementType);
    // Data must be a whole number of elements: 12 bytes of a 4-byte type give a count of 3.
    assert(size != 0 && node.data->size() % size == 0);
    const std::size_t count = node.data->size() / size;
    m_sink.U8(static_cast<std::uint8_t>(RecordType::ArraySinglePrimitive));
    m_sink.I32(m_ids[index]);
    m_sink.I32(static_cast<std::int32_t>(count));
    m_sink.U8(static_cast<std::uint8_t>(node.elementType));
    m_sink.Bytes(node.data->data(), count * size);
  }

  void WriteNullRun(std::uint32_t count) {
    // A count of 0 writes nothing, so callers can flush without checking. The short form stores
    // its count in a single byte, and longer runs use a 32-bit count.
    if (count == 1) {
      m_sink.U8(static_cast<std::uint8_t>(RecordType::ObjectNull));
    } else if (count > 1 && count <= kMaxShortNullRun) {
      m_sink.U8(static_cast<std::uint8_t>(RecordType::ObjectNullMultiple256));
      m_sink.U8(static_cast<std::uint8_t>(count));
    } else if (count > kMaxShortNullRun) {
      m_sink.U8(static_cast<std::uint8_t>(RecordType::ObjectNullMultiple));
      m_sink.I32(static_cast<std::int32_t>(count));
    }
  }

  /// A class or array value: always a reference; the object's record follows in queue order.
  void WriteReference(NodeIndex target) {
    if (target == kNullNode) {
      m_sink.U8(static_cast<std::uint8_t>(RecordType::ObjectNull));
      return;
    }
    const Lookup lookup = LookUp(target);
    if (lookup.isNew) {
      m_queue.push_back(target);
    }
    m_sink.U8(static_cast<std::uint8_t>(RecordType::MemberReference));
    m_sink.I32(lookup.id);
  }

  /// A string value: inline the first time its instance is met, a reference after that.
  void WriteStringValue(NodeIndex target) {
    if (target == kNullNode) {
      m_sink.U8(static_cast<std::uint8_t>(RecordType::ObjectNull));
      return;
    }
    const Lookup lookup = LookUp(target);
    if (lookup.isNew) {
      m_sink.U8(static_cast<std::uint8_t>(RecordType::BinaryObjectString));
      m_sink.I32(lookup.id);
      Text(m_graph[target].text.View());
    } else {
      m_sink.U8(static_cast<std::uint8_t>(RecordType::MemberReference));
      m_sink.I32(lookup.id);
    }
  }

  void Text(std::string_view text) {
    // Invalid text is repaired before the length prefix is written, so the prefix counts the bytes
    // that really follow.
    if (IsValidUtf8(text)) {
      m_sink.LengthPrefixed(text);
    } else {
      m_sink.LengthPrefixed(SanitizeUtf8(text));
    }
  }

  std::int32_t MetadataIdOf(const ClassDef& classDef) const {
    for (const auto& [known, id] : m_metadataIds) {
      // Classes are told apart by the address of their definition, not by name, so objects of one
      // class must share one ClassDef to share its metadata.
      if (known == &classDef) {
        return id;
      }
    }
    // 0 can mean "not written yet" because the counter starts at 1.
    return 0;
  }

  const Graph& m_graph;
  ByteSink m_sink;
  std::vector<std::int32_t> m_ids;  // 0: not met yet
  std::int32_t m_counter = 1;
  NodeIndex m_previous = kNullNode;
  std::vector<NodeIndex> m_queue;
  std::vector<std::pair<const ClassDef*, std::int32_t>> m_metadataIds;  // a handful of classes
};

// Used only to reserve capacity, so a wrong guess does not change the output. The 5 per member or
// element is the size of a reference: one record byte and a four-byte id.
std::size_t EstimatedSize(const Graph& graph, std::string_view libraryName) {
  std::size_t size = 64 + libraryName.size();
  for (std::size_t i = 0; i < graph.NodeCount(); ++i) {
    const Node& node = graph[static_cast<NodeIndex>(i)];
    switch (node.kind) {
      case NodeKind::String:
        size += 10 + node.text.View().size();
        break;
      case NodeKind::PrimitiveArray:
        size += 10 + node.data->size();
        break;
      case NodeKind::Object:
        size += 10 + 5 * std::size_t{node.count};
        break;
      case NodeKind::ObjectArray:
        size += 64 + 5 * std::size_t{node.count};
        break;
    }
  }
  return size;
}

}  // namespace

std::vector<std::uint8_t> WriteGraph(const Graph& graph, std::string_view libraryName) {
  std::vector<std::uint8_t> out;
  out.reserve(EstimatedSize(graph, libraryName));
  GraphWriter(graph, out).Write(libraryName);
  return out;
}

}  // namespace engine::nrbf
