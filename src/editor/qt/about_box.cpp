/*
 * Builds the whole About box in the constructor from the texts it is given. Small helpers make the
 * named labels and read-only fields; the constructor puts them into nested layouts, then sets the
 * tab order and, last, the size. Each text is copied into a QString, so the dialog does not need
 * the content afterwards.
 */
#include "editor/qt/about_box.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "editor/qt/icons.h"

namespace zorvi::editor::qt {

namespace {

// The fields and the text have the colour of the window, as read-only information does.
void LookReadOnly(QWidget* field) {
    // Text widgets paint their background with Base, so giving it the Button colour makes them
    // blend with the dialog.
    QPalette palette = field->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Button));
    field->setPalette(palette);
}

QLineEdit* ReadOnlyField(const char* name, const QString& text, QWidget* parent) {
    auto* field = new QLineEdit(text, parent);
    field->setObjectName(name);
    field->setReadOnly(true);
    // A new text leaves the cursor at its end, and a long one would show only its tail; position 0
    // shows its beginning.
    field->setCursorPosition(0);
    LookReadOnly(field);
    return field;
}

QLabel* Label(const char* name, const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

}  // namespace

FormAbout::FormAbout(const TAboutContent& about, QWidget* parent) : QDialog(parent) {
    const auto q = [](const std::string& text) { return QString::fromStdString(text); };
    setObjectName("FormAbout");
    setWindowTitle(q(about.Caption));
    // CustomizeWindowHint drops the default title bar hints, so the wanted ones are named one by
    // one.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);

    auto* picture = Label("IZorvi", {}, this);
    picture->setPixmap(ProgramIcon().pixmap(32, 32));
    picture->setFixedSize(33, 33);

    auto* name = Label("Label1", q(about.Name), this);
    QFont bold = name->font();
    bold.setBold(true);
    name->setFont(bold);
    auto* edit2 = ReadOnlyField("Edit2", q(about.ProgramField.Value), this);
    auto* edit1 = ReadOnlyField("Edit1", q(about.ListsField.Value), this);

    auto* fields = new QGridLayout;
    fields->addWidget(name, 0, 0, 1, 2);
    fields->addWidget(Label("Label3", q(about.ProgramField.Label), this), 1, 0);
    fields->addWidget(edit2, 1, 1);
    fields->addWidget(Label("Label2", q(about.ListsField.Label), this), 2, 0);
    fields->addWidget(edit1, 2, 1);

    auto* top = new QHBoxLayout;
    top->addWidget(picture, 0, Qt::AlignTop);
    top->addLayout(fields, 1);

    auto* memo = new QPlainTextEdit(q(about.Text), this);
    memo->setObjectName("Memo1");
    memo->setReadOnly(true);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->setMinimumSize(253, 117);
    LookReadOnly(memo);

    auto* close = new QPushButton(q(about.CloseCaption), this);
    close->setObjectName("BClose");
    close->setMinimumSize(75, 25);
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(memo, 1);
    bottom->addWidget(close, 0, Qt::AlignBottom);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    // The stretch gives spare height to the row with the text rather than to the fields above.
    layout->addLayout(bottom, 1);

    // OK comes first in the tab order, so Enter and Space close the box at once.
    setTabOrder(close, edit2);
    setTabOrder(edit2, edit1);
    setTabOrder(edit1, memo);
    close->setFocus();

    const QSize designed(353, 210);
    // Taken once the layout is filled, since the hint depends on the texts and the font. Each side
    // takes the larger value: a hint of 400 by 180 gives 400 by 210.
    setFixedSize(sizeHint().expandedTo(designed));
}

}  // namespace zorvi::editor::qt
