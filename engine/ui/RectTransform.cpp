/*
 * Keeps each rectangle's localPosition equal to its anchor reference plus its anchoredPosition.
 * The reference depends on the parent's size and pivot and on this rectangle's own anchors and
 * pivot, so it is cached and shifted whenever one of them changes. A setter calls EnsureInit,
 * notes the old size, writes its field and calls Changed, which reanchors this rectangle, passes
 * the change down to the children and marks the layout dirty. Sizes are not stored but worked out
 * up the parent chain on demand.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace engine {

namespace {

int IdOf(const GameObject* go) {
    return go ? go->GetInstanceID() : 0;
}

}  // namespace

RectTransform* RectTransform::parentRect() const {
    GameObject* p = gameObject()->parent();
    return p ? p->GetComponent<RectTransform>() : nullptr;
}

// Recurses up to the first ancestor whose parent has no rectangle, where sizeDelta alone is the
// size. Anchors 0 to 1 in a parent 400 wide with a sizeDelta of -20 give 380.
glm::vec2 RectTransform::size() const {
    RectTransform* p = parentRect();
    glm::vec2 ps = p ? p->size() : glm::vec2(0.0f);
    return (anchorMax_ - anchorMin_) * ps + sizeDelta_;
}

Rect RectTransform::rect() const {
    glm::vec2 s = size();
    return Rect(-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y);
}

// In the parent's own space, where (0, 0) is the parent's pivot. For a parent 400 wide with its
// pivot at 0.5, anchors 0 to 1 and an own pivot of 0.25 give -200 + 0.25 * 400 = -100.
glm::vec2 RectTransform::ComputeAnchorRef() const {
    RectTransform* p = parentRect();
    if (!p) return glm::vec2(0.0f);
    Rect pr = p->rect();
    glm::vec2 a = anchorMin_ + (anchorMax_ - anchorMin_) * pivot_;
    return pr.position() + a * pr.size();
}

void RectTransform::EnsureInit() const {
    int pid = IdOf(gameObject()->parent());
    if (!init_) {
        // A new rectangle keeps the local position it had as its anchored position.
        init_ = true;
        anchorRef_ = ComputeAnchorRef();
        refParentId_ = pid;
        lastSize_ = size();
        // With a local x of 30 and a reference of -200, localPosition becomes -170, and
        // anchoredPosition reads -170 + 200 = 30.
        if (anchorRef_ != glm::vec2(0.0f)) {
            glm::vec3 lp = transform().localPosition();
            transform().SetLocalPosition({lp.x + anchorRef_.x, lp.y + anchorRef_.y, lp.z});
        }
        return;
    }
    // Only the reference is renewed here, so anchoredPosition may read differently under the new
    // parent while localPosition stays.
    if (pid != refParentId_) {
        // A new parent: the object stays where SetParent left it.
        anchorRef_ = ComputeAnchorRef();
        refParentId_ = pid;
        lastSize_ = size();
    }
}

glm::vec2 RectTransform::anchoredPosition() const {
    EnsureInit();
    glm::vec3 lp = transform().localPosition();
    return glm::vec2(lp.x, lp.y) - anchorRef_;
}

void RectTransform::SetAnchoredPosition(const glm::vec2& p) {
    EnsureInit();
    glm::vec3 lp = transform().localPosition();
    glm::vec3 want(anchorRef_.x + p.x, anchorRef_.y + p.y, lp.z);
    if (want != lp) transform().SetLocalPosition(want);
}

// Moves localPosition by as much as the reference moved, which leaves anchoredPosition unchanged.
// The walk goes deeper only where a size changed: a child that merely shifts carries its own
// children along through its transform.
void RectTransform::Reanchor() {
    EnsureInit();
    glm::vec2 ref = ComputeAnchorRef();
    if (ref != anchorRef_) {
        glm::vec3 lp = transform().localPosition();
        glm::vec2 d = ref - anchorRef_;
        anchorRef_ = ref;
        transform().SetLocalPosition({lp.x + d.x, lp.y + d.y, lp.z});
    }
    glm::vec2 s = size();
    if (s != lastSize_) {
        lastSize_ = s;
        ChildrenReanchor();
    }
}

void RectTransform::ChildrenReanchor() {
    const auto& kids = gameObject()->children();
    for (size_t i = 0; i < kids.size(); ++i)
        if (auto* c = kids[i]->GetComponent<RectTransform>()) c->Reanchor();
}

// The old size tells whether Reanchor has already reached the children, so they are not done
// twice.
void RectTransform::Changed(const glm::vec2& oldSize, const glm::vec2& oldPivot) {
    Reanchor();
    // Reanchor tells the children about a new size; a new pivot moves their
    // reference points as well.
    if (oldPivot != pivot_ && size() == oldSize) ChildrenReanchor();
    MarkLayoutDirty(gameObject());
}

void RectTransform::SetAnchorMin(const glm::vec2& a) {
    EnsureInit();
    if (a == anchorMin_) return;
    glm::vec2 s = size();
    anchorMin_ = a;
    Changed(s, pivot_);
}

void RectTransform::SetAnchorMax(const glm::vec2& a) {
    EnsureInit();
    if (a == anchorMax_) return;
    glm::vec2 s = size();
    anchorMax_ = a;
    Changed(s, pivot_);
}

// Both anchors are written before Changed, so the children and the layout see one resize instead
// of two.
void RectTransform::SetAnchors(const glm::vec2& min, const glm::vec2& max) {
    EnsureInit();
    if (min == anchorMin_ && max == anchorMax_) return;
    glm::vec2 s = size();
    anchorMin_ = min;
    anchorMax_ = max;
    Changed(s, pivot_);
}

void RectTransform::SetPivot(const glm::vec2& p) {
    EnsureInit();
    if (p == pivot_) return;
    glm::vec2 s = size(), old = pivot_;
    pivot_ = p;
    Changed(s, old);
}

void RectTransform::SetSizeDelta(const glm::vec2& sd) {
    EnsureInit();
    if (sd == sizeDelta_) return;
    glm::vec2 s = size();
    sizeDelta_ = sd;
    Changed(s, pivot_);
}

// Moves the lower left corner and leaves the upper right one in place. Size 100, pivot 0.5 and
// anchoredPosition 0 put the corner at -50; asking for -30 gives size 80 and position 10, so the
// other corner stays at 50.
void RectTransform::SetOffsetMin(const glm::vec2& v) {
    glm::vec2 offset = v - offsetMin();
    glm::vec2 ap = anchoredPosition();
    SetSizeDelta(sizeDelta_ - offset);
    SetAnchoredPosition(ap + offset * (glm::vec2(1.0f) - pivot_));
}

void RectTransform::SetOffsetMax(const glm::vec2& v) {
    glm::vec2 offset = v - offsetMax();
    glm::vec2 ap = anchoredPosition();
    SetSizeDelta(sizeDelta_ + offset);
    SetAnchoredPosition(ap + offset * pivot_);
}

// An inset of 10 ends with a sizeDelta of -20, so a parent 400 wide gives a width of 380.
void RectTransform::Stretch(float inset) {
    SetAnchors({0, 0}, {1, 1});
    SetOffsetMin({inset, inset});
    SetOffsetMax({-inset, -inset});
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float s) {
    int i = static_cast<int>(axis);
    RectTransform* p = parentRect();
    float ps = p ? p->size()[i] : 0.0f;
    glm::vec2 sd = sizeDelta_;
    // The inverse of size(): for 300 in a parent 400 wide with anchors 0 to 1, sizeDelta becomes
    // -100.
    sd[i] = s - ps * (anchorMax_[i] - anchorMin_[i]);
    SetSizeDelta(sd);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float s) {
    int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    bool end = edge == Edge::Top || edge == Edge::Right;
    float a = end ? 1.0f : 0.0f;
    glm::vec2 ap = anchoredPosition();
    glm::vec2 mn = anchorMin_, mx = anchorMax_, sd = sizeDelta_;
    // With both anchors on the edge the distance between them is zero, so sizeDelta is the size
    // itself.
    mn[axis] = a;
    mx[axis] = a;
    sd[axis] = s;
    SetAnchors(mn, mx);
    SetSizeDelta(sd);
    // From the top or right edge, inward is negative: inset 10, size 100 and pivot 0.5 give -60,
    // against 60 from the left or bottom. The other axis keeps its old position.
    ap[axis] = end ? -inset - s * (1.0f - pivot_[axis]) : inset + s * pivot_[axis];
    SetAnchoredPosition(ap);
}

void RectTransform::GetLocalCorners(glm::vec3 out[4]) const {
    Rect r = rect();
    out[0] = {r.x, r.y, 0};
    out[1] = {r.x, r.yMax(), 0};
    out[2] = {r.xMax(), r.yMax(), 0};
    out[3] = {r.xMax(), r.y, 0};
}

void RectTransform::GetWorldCorners(glm::vec3 out[4]) const {
    // Must come before the matrix is read, since the first call may shift localPosition.
    EnsureInit();
    GetLocalCorners(out);
    const glm::mat4& m = transform().localToWorldMatrix();
    for (int i = 0; i < 4; ++i) out[i] = glm::vec3(m * glm::vec4(out[i], 1.0f));
}

Rect RectTransform::WorldRect() const {
    glm::vec3 c[4];
    GetWorldCorners(c);
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (int i = 1; i < 4; ++i) {
        x0 = std::min(x0, c[i].x);
        x1 = std::max(x1, c[i].x);
        y0 = std::min(y0, c[i].y);
        y1 = std::max(y1, c[i].y);
    }
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

bool RectTransform::ScreenPointToLocal(const glm::vec2& screen, glm::vec2& local) const {
    EnsureInit();
    // The screen looks straight down z: solve origin + a*ex + b*ey = screen in x and y.
    const glm::mat4& m = transform().localToWorldMatrix();
    glm::vec2 ex(m[0]), ey(m[1]), o(m[3]);
    float det = ex.x * ey.y - ex.y * ey.x;
    // Edge-on (or scaled to nothing): no point of the screen lies on it.
    float axes = glm::length(glm::vec3(m[0])) * glm::length(glm::vec3(m[1]));
    // The limit grows with the axes' lengths, so a rectangle merely scaled down evenly to 0.001
    // still maps.
    if (std::fabs(det) <= 1e-5f * axes || det == 0.0f) return false;
    glm::vec2 d = screen - o;
    // Cramer's rule: axes (2, 0) and (0, 2) with d = (30, 10) give (15, 5).
    local = {(d.x * ey.y - d.y * ey.x) / det, (ex.x * d.y - ex.y * d.x) / det};
    return true;
}

bool RectTransform::ContainsScreenPoint(const glm::vec2& screen) const {
    glm::vec2 local;
    // Tested in the rectangle's own space, so a rotated one is matched by its true outline and not
    // by the larger WorldRect box.
    return ScreenPointToLocal(screen, local) && rect().Contains(local);
}

void RectTransform::Awake() {
    EnsureInit();
}

void RectTransform::OnEnable() {
    MarkLayoutDirty(gameObject());
}

void RectTransform::OnDisable() {
    MarkLayoutDirty(gameObject());
}

GameObject* CreateUIObject(const std::string& name, GameObject* parent) {
    GameObject* go = GameObject::Create(name, parent);
    go->AddComponent<RectTransform>();
    return go;
}

}  // namespace engine
