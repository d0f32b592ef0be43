package qwhooks;

import java.lang.reflect.Method;

/**
 * What the application's thread takes of a JMS call at its end, while it
 * still holds: the id the provider gave the message that a send or publish
 * sent, or that a receive got (the message may be sent again later, with
 * another id).
 */
final class JmsCapture {
    private JmsCapture() {}

    static void atEnd(CapturedCall call) {
        if (call.thrown != null || call.method == null) return;
        Method m = call.method;
        if (!m.getDeclaringClass().getName().startsWith(JmsTypes.PACKAGE)) return;
        String name = m.getName();
        Object message = null;
        if (name.equals("send") || name.equals("publish")) {
            for (Object a : call.args) {
                if (JmsTypes.is(a, "javax.jms.Message")) message = a;
            }
        } else if (name.startsWith("receive")) {
            message = call.result;
        }
        if (message == null) return;
        Object id = JmsTypes.get(message, "javax.jms.Message", "getJMSMessageID");
        if (id instanceof String) call.messageId = (String) id;
    }
}
