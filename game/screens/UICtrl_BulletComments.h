#pragma once
// Scrolling comments: lines of the comment table fly across the screen from
// right to left, one every few seconds, played by level. Each line is shown
// on a copy of a template row; a row whose flight has ended is hidden and
// kept, and the next line flies on it (with its flight's tween played again).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "framework/ui/UIIniter.h"

namespace rf {

class UICtrl_BulletComments : public UIIniter {
public:
    engine::GameObject* bulletCommentContainer = nullptr;  // parent and reference point of the lines
    engine::GameObject* bulletCommentTemplate = nullptr;   // a row with a rich-text label, kept hidden
    float bulletSpeed = 10;                                // a flight lasts 20 / bulletSpeed seconds
    int32_t sizeW = 20;                                    // half the flight, in world units
    int32_t sizeH = 10;  // half the band the lines appear in, in world units
    float bcWait = 5;    // seconds between two lines of one level
    std::vector<engine::Ref<engine::GameObject>> activeComments;  // the rows in flight, oldest first

    // BulletCommentPlay: level above 0 plays it, 0 or below stops the playing;
    // BulletCommentSend: one line now.
    void OnEvt(GameMsg* msg) override;
    // Sends the level's lines one by one, bcWait apart.
    engine::Routine PlayBC(int lv);
    void CreateBulletComment(std::string_view commentText);
    // The comments on their way name their lines again in the new language.
    void OnLanguageChanged() override;

    // Seconds one flight takes.
    float FlightSeconds() const { return 20.0f / bulletSpeed; }
    // Screen pixels per world unit: the canvas's units at the reference scale.
    float WorldUnit() const;
    // Rows made so far, in flight or waiting for a line.
    size_t RowCount() const { return rows_.size(); }

private:
    std::string lineText_;  // the line being put on a row, in the current language
    // A row and the flight it last flew: played again as it is when the next
    // flight goes the same way, made anew when the screen's size changed.
    struct Row {
        engine::Ref<engine::GameObject> go;
        engine::Tween flight;
        float fromX = 0, toX = 0, seconds = 0;
        bool flying = false;
    };
    Row* NewRow();
    Row* TakeRow();  // a waiting row, or a new one
    // Rows made ahead until `count` wait, hidden, their flights made and paused.
    void PrepareRows(size_t count);
    // Sends the row off from where it is put: its kept flight again, or a new one.
    void SetFlight(Row& row);
    void Landed(engine::GameObject* go);

    std::vector<Row> rows_;
};

}  // namespace rf
