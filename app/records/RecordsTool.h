#pragma once

#include <ostream>
#include <span>
#include <string>

/// The record tools, for the executable's "records" command; args are the words after it:
///   show FILE        prints the car file FILE as JSON (see RecordJson)
///   write JSON OUT   writes the record in the JSON file (or "-" for standard input) to OUT,
///                    byte for byte as the game writes it, replacing OUT atomically
/// Returns 0 on success, 1 when a file cannot be read, decoded or written (the reason goes to
/// err), 2 for a usage error.
int RunRecordsTool(std::span<const std::string> args, std::ostream& out, std::ostream& err);
