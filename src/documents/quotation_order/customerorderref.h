#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace kavri::documents {

// Asked when a quotation is turned into a sale order: the customer's order
// reference that the order is kept by.
class CustomerOrderRef : public QDialog {
    Q_OBJECT
public:
    explicit CustomerOrderRef(QWidget* parent = nullptr);
    QLineEdit* D1 = nullptr;
    QPushButton* OkBttn = nullptr;
    QPushButton* CancelBttn = nullptr;
};

} // namespace kavri::documents
