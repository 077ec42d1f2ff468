#include "board/SwitchedOffGroups.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "circles/Blocks.h"

namespace vintrel {

namespace {

std::uint32_t Bits(float f) {
  std::uint32_t u = 0;
  std::memcpy(&u, &f, sizeof u);
  return u;
}

// One cell exactly as stored (0 and -0 apart), as the members' positions must be the same.
bool SameBits(Vec3 a, Vec3 b) {
  return Bits(a.x) == Bits(b.x) && Bits(a.y) == Bits(b.y) && Bits(a.z) == Bits(b.z);
}

// Moves of a member before its count-down reaches 0 (it wraps rather than overflowing).
std::uint64_t StepsToZero(const Blocks* block) {
  if (block == nullptr) return std::numeric_limits<std::uint64_t>::max();
  const auto left = static_cast<std::uint32_t>(block->Myvalue);
  return left == 0 ? std::uint64_t{1} << 32 : left;
}

}  // namespace

void SwitchedOffGroups::WriteBack() {
  if (!holding_) return;
  holding_ = false;
  stale_ = true;
  for (const Member& m : members_) {
    const Group& group = groups_[m.group];
    m.circle->DeferTo(nullptr);
    m.circle->SetPosition(group.at);
    const std::uint32_t moves = group.moved - m.joinedAt;
    if (m.block == nullptr || moves == 0) continue;
    // What that many calls of Changevalue leave, none of them reaching 0.
    m.block->Myvalue = static_cast<std::int32_t>(static_cast<std::uint32_t>(m.block->Myvalue) - moves);
    if (m.block->Mytext != nullptr) m.block->Mytext->number = m.block->Myvalue;
  }
}

std::optional<std::size_t> SwitchedOffGroups::Copies(const GameObject& circle) const {
  if (stale_ || circle.deferredTo() == this) return std::nullopt;
  return static_cast<std::size_t>(
      std::count_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.single == &circle; }));
}

void SwitchedOffGroups::Appended(const GameObject& circle) {
  if (stale_) return;
  if (circle.deferredTo() == this) {
    stale_ = true;  // listed twice now
    return;
  }
  entries_.push_back({const_cast<GameObject*>(&circle), 0, circle.activeSelf()});
}

void SwitchedOffGroups::Erased(const GameObject& circle) {
  if (stale_) return;
  if (circle.deferredTo() == this) {
    WriteBack();
    return;
  }
  std::erase_if(entries_, [&](const Entry& e) { return e.single == &circle; });
}

void SwitchedOffGroups::Cleared() {
  WriteBack();
  stale_ = true;
}

void SwitchedOffGroups::Refresh(const std::vector<GameObject*>& list) {
  // A group whose next move would bring a number to 0 lets its members die one by one.
  for (std::uint32_t g = 0; g < groupCount_ && !stale_; ++g) {
    if (groups_[g].size > 0 && groups_[g].stepsLeft <= 1) stale_ = true;
  }
  // A circle switched off since it was listed may join a group.
  for (std::size_t k = 0; k < entries_.size() && !stale_; ++k) {
    const Entry& e = entries_[k];
    if (e.single != nullptr && e.wasActive && !e.single->activeSelf()) stale_ = true;
  }
  if (stale_) Rebuild(list);
}

void SwitchedOffGroups::Move(std::uint32_t g, Vec3 to) {
  Group& group = groups_[g];
  group.at = to;
  ++group.moved;
  --group.stepsLeft;
}

// A circle may join a group while nothing can switch it back on or read it behind the group's
// back: switched off itself at the root of the scene, listed once, kept by no one else, its
// number not 1 (the next move would kill it), and showing that number, if at all, on itself.
bool SwitchedOffGroups::Join(GameObject& circle, Blocks*& block) {
  if (circle.isTemplate() || circle.activeSelf() || circle.parent() != nullptr) return false;
  block = circle.GetComponent<Blocks>();
  if (block == nullptr) return true;
  if (static_cast<std::uint32_t>(block->Myvalue) == 1) return false;
  return block->Mytext == nullptr || block->Mytext->gameObject() == &circle;
}

std::uint32_t SwitchedOffGroups::NewGroup(Vec3 at) {
  const std::uint32_t g = groupCount_++;
  if (groups_.size() < groupCount_) groups_.resize(groupCount_);
  groups_[g] = {at, 0, 0, std::numeric_limits<std::uint64_t>::max()};
  return g;
}

void SwitchedOffGroups::Add(std::uint32_t g, GameObject& circle, Blocks* block) {
  Group& group = groups_[g];
  members_.push_back({&circle, block, g, group.moved});
  ++group.size;
  group.stepsLeft = std::min(group.stepsLeft, StepsToZero(block));
  circle.DeferTo(this);
}

void SwitchedOffGroups::Rebuild(const std::vector<GameObject*>& list) {
  WriteBack();
  entries_.clear();
  members_.clear();
  groupCount_ = 0;
  // A circle listed twice is walked twice, so it stays single: the circles kept by no one are
  // marked as met once (held by this, which holds nothing yet) or more often.
  bool twice = false;
  for (GameObject* c : list) {
    if (c->deferredTo() == nullptr) {
      c->DeferTo(this);
    } else if (c->deferredTo() == this) {
      c->DeferTo(&twice_);
      twice = true;
    }
  }
  open_.clear();  // the groups a switched-off circle may join: no single since they began
  for (GameObject* c : list) {
    Blocks* block = nullptr;
    if (c->deferredTo() != this || !Join(*c, block)) {
      if (c->deferredTo() == this) c->DeferTo(nullptr);
      entries_.push_back({c, 0, c->activeSelf()});
      open_.clear();
      continue;
    }
    const Vec3 at = c->position();
    const auto it =
        std::find_if(open_.begin(), open_.end(), [&](const auto& o) { return SameBits(o.first, at); });
    std::uint32_t g = 0;
    if (it != open_.end()) {
      g = entries_[it->second].group;
    } else {
      g = NewGroup(at);
      open_.emplace_back(at, entries_.size());
      entries_.push_back({nullptr, g, false});
    }
    Add(g, *c, block);
  }
  if (twice) {
    for (GameObject* c : list) {
      if (c->deferredTo() == &twice_) c->DeferTo(nullptr);
    }
  }
  holding_ = !members_.empty();
  stale_ = false;
}

}  // namespace vintrel
