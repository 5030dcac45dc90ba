/*
 * Shows what the virtual mouse last received and lets the user hold its buttons. The constructor
 * builds two group boxes. The first has one row per kPanelHardwareButtons entry, followed by six
 * fixed value rows. The second has one hold button per entry, four to a row. The mouse's change
 * callback only asks for a refresh; a flag folds bursts of changes into one queued call. refresh()
 * then rewrites every label from a single state snapshot on the panel's thread. The destructor
 * removes the callback.
 */
#include "gui/virtual_mouse_panel.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QMetaObject>
#include <QPushButton>
#include <QVBoxLayout>

#include "device/report_hex.h"
#include "device/virtual_mouse.h"

namespace torvane {

namespace {

// "按键n" for the panel's entry i (slot i + 1).
QString slotCaption(std::size_t i) {
    // For example i = 0 gives the caption followed by "1".
    return QString::fromUtf16(kPanelSlotCaption) + QString::number(i + 1);
}

// The hardware number in small type, beside a slot's caption.
QLabel* hardwareLabel(int hardware, QWidget* parent) {
    auto* label = new QLabel(QStringLiteral("硬件 %1").arg(hardware), parent);
    label->setObjectName(QStringLiteral("hardware%1").arg(hardware));
    label->setProperty("role", "hardware");
    return label;
}

}  // namespace

VirtualMousePanel::VirtualMousePanel(VirtualMouse& mouse, QWidget* parent)
    : QWidget(parent, Qt::Window), m_mouse(mouse) {
    setWindowTitle(QString::fromLatin1(kVirtualMousePanelTitle));
    setObjectName(QStringLiteral("virtualMousePanel"));
    setStyleSheet(QStringLiteral(
        "#virtualMousePanel, QWidget { background: #1c1f26; color: #e6e8ee; font-size: 10pt; }"
        "QGroupBox { border: 1px solid #3a3f4b; border-radius: 4px; margin-top: 14px; }"
        "QGroupBox::title { subcontrol-origin: margin; left: 8px; color: #7fb3ff; }"
        "QPushButton { background: #2c313c; border: 1px solid #4a5060; border-radius: 4px;"
        "  padding: 6px 10px; }"
        "QPushButton:hover { background: #353b48; }"
        "QPushButton:pressed { background: #2f6fd6; border-color: #7fb3ff; }"
        "QLabel[role=\"value\"] { color: #ffffff; font-weight: bold; }"
        "QLabel[role=\"hardware\"] { color: #8a90a0; font-size: 8pt; }"));

    // Value labels read "-" until the first refresh; they are mouse-selectable so their values can
    // be copied.
    auto valueLabel = [this](const QString& name) {
        auto* label = new QLabel(QStringLiteral("-"), this);
        label->setObjectName(name);
        label->setProperty("role", "value");
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        return label;
    };

    auto* sent = new QGroupBox(QStringLiteral("最后发送到鼠标"), this);
    auto* grid = new QGridLayout(sent);
    // `row` is shared with the fixed rows below, so those rows continue under the slot rows.
    int row = 0;
    for (std::size_t i = 0; i < kPanelHardwareButtons.size(); ++i) {
        const int hardware = kPanelHardwareButtons[i];
        grid->addWidget(new QLabel(slotCaption(i), sent), row, 0);
        grid->addWidget(hardwareLabel(hardware, sent), row, 1);
        m_codes[i] = valueLabel(QStringLiteral("code%1").arg(hardware));
        grid->addWidget(m_codes[i], row++, 2);
    }
    struct Row {
        const char* caption;
        const char* name;
        QLabel** label;
    };
    // Each row carries the address of its member pointer, so the loop both creates the label and
    // stores it in m_dpi, m_led and the rest.
    const Row rows[] = {
        {"DPI 档位 / 数值", "dpi", &m_dpi}, {"LED 模式", "led", &m_led},
        {"滚轮", "wheel", &m_wheel},        {"驱动", "driver", &m_driver},
        {"报告数", "reports", &m_reports},  {"最后报告", "lastReport", &m_lastReport},
    };
    for (const Row& r : rows) {
        // Spans two columns because these rows have no hardware number.
        grid->addWidget(new QLabel(QString::fromUtf8(r.caption), sent), row, 0, 1, 2);
        QLabel*& label = *r.label;
        label = valueLabel(QString::fromLatin1(r.name));
        grid->addWidget(label, row++, 2);
    }

    auto* buttons = new QGroupBox(QStringLiteral("按住鼠标按键"), this);
    auto* buttonGrid = new QGridLayout(buttons);
    for (std::size_t i = 0; i < kPanelHardwareButtons.size(); ++i) {
        const int hardware = kPanelHardwareButtons[i];
        auto* button = new QPushButton(slotCaption(i), buttons);
        button->setObjectName(QStringLiteral("holdButton%1").arg(hardware));
        button->setToolTip(QStringLiteral("按住%1（硬件键 %2）").arg(slotCaption(i)).arg(hardware));
        // A press passes the slot's hardware number narrowed to a byte; the release passes
        // nothing, so it releases whichever button is held.
        connect(button, &QPushButton::pressed, this,
                [this, hardware] { m_mouse.press(static_cast<std::uint8_t>(hardware)); });
        connect(button, &QPushButton::released, this, [this] { m_mouse.release(); });
        auto* cell = new QVBoxLayout;
        cell->setSpacing(0);
        cell->addWidget(button);
        cell->addWidget(hardwareLabel(hardware, buttons), 0, Qt::AlignHCenter);
        // For example entry i = 5 goes to row 1, column 1.
        buttonGrid->addLayout(cell, static_cast<int>(i / 4), static_cast<int>(i % 4));
    }

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(sent);
    layout->addWidget(buttons);

    // Set only after every label exists; the direct refresh then fills the starting values.
    m_mouse.setChangeCallback([this] { requestRefresh(); });
    refresh();
}

VirtualMousePanel::~VirtualMousePanel() {
    // Cleared so the mouse never calls into a destroyed panel; refresh calls already queued are
    // dropped by Qt because `this` is their context.
    m_mouse.setChangeCallback(nullptr);
}

void VirtualMousePanel::requestRefresh() {
    // exchange returns the old value: if a refresh is already queued, this change is covered by
    // it.
    if (m_refreshPending.exchange(true)) return;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // The flag is cleared before refreshing, so a change that arrives during refresh()
            // queues another pass rather than being lost.
            m_refreshPending.store(false);
            refresh();
        },
        Qt::QueuedConnection);
}

void VirtualMousePanel::refresh() {
    // One copy of the state, so every label reflects the same moment.
    const VirtualMouse::State state = m_mouse.state();
    for (std::size_t i = 0; i < kPanelHardwareButtons.size(); ++i) {
        // deviceCode is indexed by the hardware number, not by the slot index; an empty entry
        // shows "-".
        const auto& code = state.deviceCode[static_cast<std::size_t>(kPanelHardwareButtons[i])];
        QString text = code ? QString::number(*code) : QStringLiteral("-");
        if (code && *code == 31) text += QStringLiteral("  (驱动)");
        // The hold marker appears only on the slot whose hardware number matches the held button.
        if (state.heldButton && *state.heldButton == kPanelHardwareButtons[i]) {
            text += QStringLiteral("  [按住]");
        }
        m_codes[i]->setText(text);
    }
    m_dpi->setText(QStringLiteral("%1 / %2").arg(state.dpiStage).arg(state.dpiValueIndex));
    m_led->setText(QString::number(state.ledMode));
    m_wheel->setText(QString::number(state.wheelMode));
    QString driver = state.driverOff ? QStringLiteral("关") : QStringLiteral("开");
    if (state.awaitingConfirmPress) driver += QStringLiteral("，等待按键确认");
    m_driver->setText(driver);
    // Shows the count of received reports, and the last one in hex or "-" when there are none.
    const auto reports = m_mouse.receivedReports();
    m_reports->setText(QString::number(reports.size()));
    m_lastReport->setText(reports.empty() ? QStringLiteral("-")
                                          : QString::fromStdString(hexBytes(reports.back())));
}

}  // namespace torvane
