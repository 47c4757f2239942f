// WERTE: the variable table, the value pool, declarations by descriptor text and indexed
// access to the elements. Misuse is fatal: a message on the bottom line, a key, the end.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "vars/typed_variable.h"

namespace vars {

inline constexpr int kTableEntries = 300;
inline constexpr int kPoolBytes = 30000;

// Takes the pool from the heap and empties the table (the start routine's steps).
void TakeValueStore();
// Back to no pool and an empty table, as before the start routine (tests).
void ReleaseValueStore();

// Declares every "name|type" item of a ","-separated list, up to the first empty item.
void DeclareVariables(std::string_view descriptors);
// The item at position (1-based) up to the next separator; position moves past it, 0 at the end.
std::string NextListItem(std::string_view text, char separator, int& position);
void DeclareVariable(std::string_view name, std::string_view typeText);
// Decodes a type text such as "L[10]", "B5:2" or "T3]" into an entry whose Name is set.
void GETVARDAT(std::string_view typeText, TypedVariable& entry);
void AllocateVariable(TypedVariable& entry);

// The first free table position, -1 when the table is full.
int FindFreeSlot();
// The first position holding name, 0 when there is none; never fatal.
int FindVariable(std::string_view name);
// As FindVariable, but an unknown name is fatal.
int FIND_DESCNR(std::string_view name);
TypedVariable GetDescriptor(std::string_view name);
// The table entry at a position 1..300 (the template windows' VarNo); a free entry otherwise.
const TypedVariable& VariableAt(int position);

// Index 0 and below address the first element; an index above Dim is fatal.
void V_SET(std::string_view name, int index, std::string_view value);
std::string V_GET(std::string_view name, int index);
std::string VD_GET(const TypedVariable& entry, int index);
// Stores an already normalised text, padded or cut to Size, into an element (the field editor).
void StoreElement(const TypedVariable& entry, int index, std::string_view text);
bool GetLogical(std::string_view name, int index);

}  // namespace vars
