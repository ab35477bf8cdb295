// The score card: the pay table and the rules as one 800 x 600 picture on a
// black full-screen window, drawn from the pay table and the scatter pays
// the evaluation uses, so it can never disagree with the game.
#pragma once

#include <QDialog>
#include <array>
#include <cstdint>
#include <vector>

class QPushButton;

namespace marroway {

class Art;
class modRes;

class ScoreCardWindow final : public QDialog {
  public:
    // One row of the card: a symbol and its pays for 5, 4, 3 and 2 (0: none).
    struct Row {
        int16_t symbol;
        std::array<int32_t, 4> pays;
    };
    // The card's rows from the game's own tables: the left column, the middle
    // column, then the scatter.
    static std::vector<Row> leftColumn();
    static std::vector<Row> middleColumn();
    static Row scatterRow();
    static const std::vector<QString>& rules();

    ScoreCardWindow(Art& art, modRes& display, QWidget* parent);
    bool pictureVisible() const { return pictureVisible_; }
    QPushButton* command2() const { return command2_; }
    // The picture's place and scale in the window.
    double scale() const;
    QPointF origin() const;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void placeButton();
    void drawPicture(QPainter& p);
    void drawColumn(QPainter& p, const std::vector<Row>& rows, double left, double top, double width);

    Art& art_;
    modRes& display_;
    QPushButton* command2_ = nullptr;
    bool pictureVisible_ = false;
};

}  // namespace marroway
