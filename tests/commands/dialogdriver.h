#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>

// Answers Qt's real modal dialogs from inside their own event loop, as a user
// would: it waits until a dialog of type T is the active modal widget and
// then hands it to `answer`. Call it before the code that opens the dialog.
// A dialog that never comes is written to `*failure` after ten seconds.
// Deleting the returned timer withdraws the answer.
template <class T>
QPointer<QTimer> whenDialogOpens(std::function<void(T *)> answer, QString *failure = nullptr)
{
    auto *timer = new QTimer;
    auto waited = std::make_shared<int>(0);
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, waited, answer, failure] {
        T *dialog = qobject_cast<T *>(QApplication::activeModalWidget());
        if (dialog && dialog->isVisible()) {
            timer->stop();
            timer->deleteLater();
            answer(dialog);
            return;
        }
        if (++*waited > 2000) {
            timer->stop();
            timer->deleteLater();
            if (failure)
                *failure = QStringLiteral("no %1 opened").arg(QLatin1String(T::staticMetaObject.className()));
        }
    });
    timer->start();
    return timer;
}

// The first button of `dialog` whose text, without its accelerator marks,
// contains one of `texts`.
inline QAbstractButton *buttonWithText(QWidget *dialog, std::initializer_list<const char *> texts)
{
    for (QAbstractButton *button : dialog->findChildren<QAbstractButton *>()) {
        const QString text = button->text().remove(u'&');
        for (const char *wanted : texts)
            if (text.contains(QLatin1String(wanted), Qt::CaseInsensitive))
                return button;
    }
    return nullptr;
}
