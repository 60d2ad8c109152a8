#pragma once
// The furnace boards, one per hero: walls closing the board, a timed
// launcher and fixed parts that make each hero's board a puzzle of its own.
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace rf {

// One fixed part: a furnace template at a local position, turned by angle degrees.
struct BoardPart {
    std::string perfab;
    glm::vec2 pos{0.0f};
    float angle = 0;
};

// An inner wall: a box on "Obstacles" with its centre, size and turn.
struct BoardWall {
    glm::vec2 center{0.0f};
    glm::vec2 size{1.0f};
    float angle = 0;
};

struct BoardDef {
    std::string heroId;
    glm::vec2 launcher{0.0f, -5.0f};
    float launcherAngle = 0;  // degrees counter-clockwise from straight up
    std::vector<BoardWall> walls;
    std::vector<BoardPart> parts;
    int backdrop = 0;  // which furnace wall shows behind the board (T/Board/<n>)
};

// The inside of every board: |x| <= kBoardHalfWidth, |y| <= kBoardHalfHeight.
inline constexpr float kBoardHalfWidth = 3.5f;
inline constexpr float kBoardHalfHeight = 5.5f;

// Every board, in the heroes' order.
const std::vector<BoardDef>& FurnaceBoards();
// The board of a hero, or null.
const BoardDef* FindBoard(const std::string& heroId);

// One furnace "RongLu_<heroId>" (with its RongLuCtrl) under parent.
engine::GameObject* BuildFurnace(engine::GameObject* parent, const BoardDef& def);
// The object "RongLuGroup" (with a RongLuGroup) and every hero's furnace under it.
engine::GameObject* BuildFurnaceGroup(engine::GameObject* parent);

}  // namespace rf
