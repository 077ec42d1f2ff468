#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/engine/GameObject.h"

namespace vintrel {

class Blocks;

// The board's list as the slide step walks it: circles one by one, except that switched-off
// circles standing in one cell, with nothing but other such circles between them in the list, go
// as one group.
//
// A switched-off circle has no collider that a ray sees, so it never changes where another circle
// goes; where it goes depends only on its cell and on the live circles the walk has moved before
// it. Circles of one group therefore move and count down together on every step. The group keeps
// their shared cell and the count of its moves, and writes them out to every member only when
// something reads or changes one of them (the engine asks it to), so a step costs the live circles
// and the groups, not every switched-off circle the game has left in the list.
class SwitchedOffGroups final : public DeferredState {
 public:
  struct Entry {
    GameObject* single = nullptr;  // null for a group
    std::uint32_t group = 0;
    bool wasActive = false;  // a single's activity when listed, to notice it switch off
  };
  struct Member {
    GameObject* circle = nullptr;
    Blocks* block = nullptr;
    std::uint32_t group = 0;
    std::uint32_t joinedAt = 0;  // the group's moves when it joined
  };
  struct Group {
    Vec3 at{};
    std::uint32_t moved = 0;
    std::uint32_t size = 0;
    std::uint64_t stepsLeft = 0;  // moves before a member's number would reach 0
  };

  SwitchedOffGroups() = default;
  // A copied board starts without groups: the circles stay with the original's.
  SwitchedOffGroups(const SwitchedOffGroups&) : SwitchedOffGroups() {}
  SwitchedOffGroups& operator=(const SwitchedOffGroups&) = delete;
  ~SwitchedOffGroups() { WriteBack(); }

  void WriteBack() override;

  // How often a circle not held by a group is listed, when the walk is up to date.
  std::optional<std::size_t> Copies(const GameObject& circle) const;
  // The board's list changed.
  void Appended(const GameObject& circle);
  void Erased(const GameObject& circle);
  void Cleared();

  // Before a step: brings the walk up to date with `list` (the board's list, in order).
  void Refresh(const std::vector<GameObject*>& list);
  const std::vector<Entry>& entries() const { return entries_; }
  const Group& group(std::uint32_t g) const { return groups_[g]; }
  const std::vector<Member>& members() const { return members_; }
  std::size_t groups() const { return groupCount_; }
  // False once the members were written out during a step: the rest of the step moves them one
  // by one.
  bool holding() const { return holding_; }
  void Move(std::uint32_t g, Vec3 to);

 private:
  void Rebuild(const std::vector<GameObject*>& list);
  static bool Join(GameObject& circle, Blocks*& block);
  std::uint32_t NewGroup(Vec3 at);
  void Add(std::uint32_t g, GameObject& circle, Blocks* block);

  std::vector<Entry> entries_;
  std::vector<Group> groups_;
  std::vector<Member> members_;
  std::uint32_t groupCount_ = 0;
  bool holding_ = false;
  bool stale_ = true;  // the walk must be made again from the list
  // Marks a circle met twice while the groups are made; holds nothing.
  struct Mark final : DeferredState {
    void WriteBack() override {}
  } twice_;
  std::vector<std::pair<Vec3, std::size_t>> open_;  // a cell and the entry of its group
};

}  // namespace vintrel
