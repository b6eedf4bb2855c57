#include "dialog/main_dialog.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <algorithm>
#include <limits>

#include "dialog/about_dialog.h"
#include "dialog/cell_box.h"
#include "dialog/dialog_fonts.h"
#include "dialog/dialog_template.h"
#include "dialog/dialog_units.h"
#include "engine/messages.h"
#include "engine/text_conversion.h"
#include "dialog/vexa_icon.h"

namespace vexa {
using namespace ui;

namespace {

constexpr char kControlIdProperty[] = "controlId";

QString FromUtf8(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

}  // namespace

CVexaDlg::CVexaDlg(QWidget* parent) : QDialog(parent), m_engine(*this) {
    // Title bar with a close box and a sizing border; no minimise or
    // maximise box. Controls keep their places when the frame is resized.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Vexa"));
    setFont(DialogFont());
    setAcceptDrops(true);  // a puzzle file dropped anywhere on the dialog
    CreateControls();
    OnInitDialog();
}

CVexaDlg::~CVexaDlg() = default;

void CVexaDlg::CreateControls() {
    const DialogUnits units(font());
    resize(units.ToPixels(kMainDialogSize.width, kMainDialogSize.height));
    m_cellPalettes = std::make_unique<CellPalettes>(QLineEdit().palette());

    // Created in template order: the focus chain, and so the tab order,
    // follows the order of creation.
    int cellIndex = 0;
    for (const ControlEntry& entry : kMainDialogControls) {
        QWidget* widget = nullptr;
        const QString text = FromUtf8(entry.text);
        switch (entry.kind) {
            case ControlKind::PushButton: {
                // No default button, and none that becomes one on focus:
                // Enter on a focused button is handled in keyPressEvent.
                auto* button = new QPushButton(text, this);
                button->setAutoDefault(false);
                button->setDefault(false);
                widget = button;
                break;
            }
            case ControlKind::StaticText: {
                auto* label = new QLabel(text, this);
                label->setAlignment(((entry.styles & kCentred) ? Qt::AlignHCenter : Qt::AlignLeft) |
                                    Qt::AlignTop);
                widget = label;
                break;
            }
            case ControlKind::Edit: {
                QLineEdit* edit = nullptr;
                if (entry.id >= kIdFirstCell && entry.id < kIdFirstCell + kCellCount) {
                    const int cell = entry.id - kIdFirstCell;
                    edit = new CellBox(m_engine.board().cells[static_cast<std::size_t>(cell)],
                                       m_engine.ReasonFor(cell), *m_cellPalettes, this);
                    m_cellEdits[static_cast<std::size_t>(cellIndex++)] = edit;
                } else {
                    edit = new QLineEdit(this);
                    (entry.id == kIdSolveLevel ? m_solveLevelEdit : m_problemLevelEdit) = edit;
                }
                // Any text may be typed: no input filter and no practical length limit.
                edit->setMaxLength(std::numeric_limits<int>::max());
                edit->setAlignment(Qt::AlignCenter);
                edit->installEventFilter(this);
                widget = edit;
                break;
            }
            case ControlKind::GroupBox: {
                auto* frame = new QGroupBox(this);
                frame->setFocusPolicy(Qt::NoFocus);
                // A plain line in the platform's mid tone: some styles draw a
                // title-less frame too faintly to mark the grid's boxes.
                frame->setStyleSheet(QStringLiteral("QGroupBox { border: 1px solid palette(mid); }"));
                widget = frame;
                break;
            }
        }
        widget->setGeometry(units.ToPixels(entry.x, entry.y, entry.width, entry.height));
        widget->setProperty(kControlIdProperty, entry.id);
        if (entry.kind == ControlKind::GroupBox)
            widget->lower();  // frames stay behind the boxes they surround
    }

    m_cancelButton = static_cast<QPushButton*>(Control(kIdCancel));
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(static_cast<QPushButton*>(Control(kIdStart)), &QPushButton::clicked, this,
            &CVexaDlg::OnBnClickedStart);
    connect(static_cast<QPushButton*>(Control(kIdLoad)), &QPushButton::clicked, this,
            &CVexaDlg::OnBnClickedLoad);
    connect(static_cast<QPushButton*>(Control(kIdSave)), &QPushButton::clicked, this,
            &CVexaDlg::OnBnClickedSave);
    connect(static_cast<QPushButton*>(Control(kIdClear)), &QPushButton::clicked, this,
            &CVexaDlg::OnBnClickedClear);
}

void CVexaDlg::OnInitDialog() {
    DoDataExchange(Exchange::ToControls);  // every box now shows "0"

    // Window managers on Linux own the window menu, so the About item lives
    // on the dialog's context menu (a right click on its background).
    m_aboutAction = new QAction(FromUtf8(kAboutItemText), this);
    connect(m_aboutAction, &QAction::triggered, this, &CVexaDlg::OnAbout);

    setWindowIcon(VexaIcon());

    const QFont cellFont = CellFont();
    for (QLineEdit* edit : m_cellEdits) edit->setFont(cellFont);
    for (int k = 0; k < kCellCount; ++k) SetCellText(k, {});

    m_engine.EmptySolutionRecord();
    m_cancelButton->setFocus(Qt::OtherFocusReason);
}

QWidget* CVexaDlg::Control(int id) const {
    if (id == kNoId) return nullptr;
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->property(kControlIdProperty).toInt() == id) return child;
    }
    return nullptr;
}

// --- commands ---------------------------------------------------------------

void CVexaDlg::OnBnClickedStart() {
    m_engine.Press();
    // Every press may change flags (given cells, found digits): recolour.
    RequestRepaint();
}

void CVexaDlg::OnBnClickedClear() {
    m_engine.ClearBoard();
    RequestRepaint();
}

void CVexaDlg::OnAbout() {
    AboutDialog about(this);
    about.exec();
    ReclaimKeyboard();
}

void CVexaDlg::keyPressEvent(QKeyEvent* event) {
    // Enter presses a focused push button; anywhere else it asks to end the
    // dialog through the data exchange.
    const bool enter = (event->key() == Qt::Key_Return && event->modifiers() == Qt::NoModifier) ||
                       (event->key() == Qt::Key_Enter && (event->modifiers() & ~Qt::KeypadModifier) == 0);
    if (enter) {
        if (auto* button = qobject_cast<QPushButton*>(focusWidget())) {
            button->click();
        } else {
            OnOK();
        }
        return;
    }
    // Ctrl+V and Ctrl+C with the focus on a push button (in the edit boxes
    // eventFilter sees them first).
    if (event->matches(QKeySequence::Paste)) {
        PasteGrid();
        return;
    }
    if (event->matches(QKeySequence::Copy)) {
        CopyGrid();
        return;
    }
    QDialog::keyPressEvent(event);  // Esc: cancel
}

bool CVexaDlg::eventFilter(QObject* watched, QEvent* event) {
    auto* edit = qobject_cast<QLineEdit*>(watched);
    if (edit != nullptr) {
        switch (event->type()) {
            case QEvent::KeyPress: {
                const auto& key = *static_cast<QKeyEvent*>(event);
                return HandleClipboardKey(*edit, key) || MoveBetweenCells(edit, key);
            }
            case QEvent::DragEnter:
            case QEvent::DragMove:
            case QEvent::Drop:
                return HandleFileDrag(*static_cast<QDropEvent*>(event));
            default:
                break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void CVexaDlg::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    menu.addAction(m_aboutAction);
    menu.exec(event->globalPos());
}

// --- DialogView ---------------------------------------------------------------

void CVexaDlg::SetCellText(int cell, std::string_view text) {
    QLineEdit* edit = m_cellEdits[static_cast<std::size_t>(cell)];
    edit->setText(FromUtf8(text));
    edit->update();  // repaint, and so recolour, even when the text is unchanged
}

int CVexaDlg::CellIndexOf(const QObject* widget) const {
    const auto found = std::find(m_cellEdits.begin(), m_cellEdits.end(), widget);
    return found == m_cellEdits.end() ? -1 : static_cast<int>(found - m_cellEdits.begin());
}

QLineEdit& CVexaDlg::LevelEdit(LevelBox box) const {
    return box == LevelBox::Solve ? *m_solveLevelEdit : *m_problemLevelEdit;
}

void CVexaDlg::SetLevelText(LevelBox box, std::string_view text) { LevelEdit(box).setText(FromUtf8(text)); }

std::string_view CVexaDlg::GetCellText(int cell) {
    m_cellTextBuffer = m_cellEdits[static_cast<std::size_t>(cell)]->text().toUtf8();
    return {m_cellTextBuffer.constData(), static_cast<std::size_t>(m_cellTextBuffer.size())};
}

void CVexaDlg::ShowMessage(std::string_view text) { ShowMessageBox(FromUtf8(text), false); }

void CVexaDlg::ShowCriticalMessage(const QString& text) { ShowMessageBox(text, true); }

void CVexaDlg::ShowMessageBox(const QString& text, bool critical) {
    QMessageBox box(critical ? QMessageBox::Critical : QMessageBox::Warning, windowTitle(), text,
                    QMessageBox::Ok, this);
    // Messages carry paths and typed text: shown as they are, never read as
    // markup (a file name such as "<b>x</b>.sdk" would otherwise turn bold).
    box.setTextFormat(Qt::PlainText);
    box.exec();
    ReclaimKeyboard();
}

void CVexaDlg::ReclaimKeyboard() {
    // Without a window manager nobody hands the keyboard back to the dialog
    // when a modal window closes; ask for it, so typing goes on at once.
    if (isVisible()) activateWindow();
}

void CVexaDlg::RequestRepaint() {
    update();
    for (QLineEdit* edit : m_cellEdits) edit->update();
}

void CVexaDlg::FocusCell(int cell) {
    QLineEdit* edit = m_cellEdits[static_cast<std::size_t>(cell)];
    edit->setFocus(Qt::OtherFocusReason);
    edit->selectAll();
}

}  // namespace vexa
