package qwhooks.core;

import java.lang.reflect.Method;
import java.lang.reflect.Modifier;
import java.util.ArrayList;
import java.util.List;

/**
 * The callback class that the script passes where the recorded application
 * passed its own listener: it implements the same interface and reports
 * every call through qw.message. For a remote interface the class is a
 * UnicastRemoteObject, exported when the script creates it, so the server
 * can call it back. Every call is counted (Callbacks.arrived), so that the
 * script can wait for the calls the application waited for. Lines carry no
 * indentation of their own.
 */
final class CallbackSource {
    final String className;
    final String body;
    final List<Class<?>> types = new ArrayList<>();

    CallbackSource(Class<?> iface, boolean remote) {
        className = iface.getSimpleName() + "Callback";
        types.add(iface);
        StringBuilder b = new StringBuilder();
        b.append("class ").append(className);
        if (remote) {
            types.add(java.rmi.server.UnicastRemoteObject.class);
            types.add(java.rmi.RemoteException.class);
            b.append(" extends UnicastRemoteObject");
        }
        b.append(" implements ").append(JavaText.typeName(iface)).append(" {\n");
        if (remote) b.append(className).append("() throws RemoteException {\n}\n");
        for (Method m : iface.getMethods()) {
            if (!Modifier.isAbstract(m.getModifiers())) continue;
            b.append("public ").append(JavaText.typeName(m.getReturnType())).append(' ').append(m.getName()).append('(');
            Class<?>[] params = m.getParameterTypes();
            StringBuilder report = new StringBuilder(JavaText.quote(iface.getSimpleName() + "." + m.getName() + "("));
            for (int i = 0; i < params.length; i++) {
                types.add(params[i]);
                if (i > 0) {
                    b.append(", ");
                    report.append(" + \", \"");
                }
                b.append(JavaText.typeName(params[i])).append(" arg").append(i);
                report.append(" + arg").append(i);
            }
            report.append(" + \")\"");
            types.add(m.getReturnType());
            b.append(") {\n");
            b.append("qw.message(").append(report).append(");\n");
            b.append("Callbacks.arrived(this);\n");
            String result = defaultResult(m.getReturnType());
            if (result != null) b.append("return ").append(result).append(";\n");
            b.append("}\n");
        }
        b.append("}\n");
        body = b.toString();
    }

    private static String defaultResult(Class<?> type) {
        if (type == void.class) return null;
        if (type == boolean.class) return "false";
        if (type == char.class) return "'\\0'";
        if (type.isPrimitive()) return "0";
        return "null";
    }
}
