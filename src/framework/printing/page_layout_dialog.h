#pragma once

#include <QDialog>
#include <QPageLayout>

#include <vector>

class QComboBox;
class QRadioButton;

namespace kmf {

// Page size and orientation, for a driver without a print system behind it.
class PageLayoutDialog : public QDialog {
    Q_OBJECT

public:
    PageLayoutDialog(QWidget* parent, const QPageLayout& layout, std::vector<QPageSize> sizes);

    // The layout as the dialog shows it now.
    QPageLayout Chosen() const;

    QComboBox* SizeBox() const { return sizeBox_; }
    QRadioButton* LandscapeButton() const { return landscape_; }

private:
    int IndexOf(const QPageSize& size) const;

    QPageLayout layout_;
    std::vector<QPageSize> sizes_;
    QComboBox* sizeBox_;
    QRadioButton* portrait_;
    QRadioButton* landscape_;
};

}  // namespace kmf
