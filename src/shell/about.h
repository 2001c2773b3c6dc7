#pragma once

#include <QDialog>

namespace kavri::shell {

// The about box: the product's picture on a dark grey ground; it closes by
// its close box.
class About : public QDialog {
    Q_OBJECT
public:
    explicit About(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace kavri::shell
