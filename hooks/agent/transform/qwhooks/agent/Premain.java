package qwhooks.agent;

import java.io.File;
import java.lang.instrument.Instrumentation;
import java.lang.instrument.UnmodifiableClassException;
import java.util.ArrayList;
import java.util.List;

import qwhooks.HookLog;
import qwhooks.Session;

/**
 * The recording hooks' agent (-javaagent:qwhooks.jar). The runtime of the
 * hooks (package qwhooks, qwhooks-rt.jar beside this jar) is on the boot
 * class path (Boot-Class-Path of the manifest), so the JDK's own classes
 * that are instrumented can call it. This part reads the .hooks files and
 * installs the class transformer, which uses the bundled ASM.
 */
public final class Premain {
    private Premain() {}

    public static void premain(String args, Instrumentation inst) {
        Session session = Session.start();
        if (session == null) return;
        HookTable table = new HookTable();
        for (String name : new String[] {"protocol.hooks", "user.hooks"}) {
            File file = new File(session.supportDir, name);
            if (file.isFile()) HooksFile.read(file, session.protocol, table);
            else HookLog.line("no " + name + " in " + session.supportDir);
        }
        boolean rmi = session.protocol.equalsIgnoreCase("RMI");
        if (!rmi) HookLog.line("Protocol " + session.protocol + ": the JDK's remote stubs and JMX are not instrumented");
        boolean jms = session.protocol.equalsIgnoreCase("JMS");
        HookTransformer transformer = new HookTransformer(table, rmi, jms);
        inst.addTransformer(transformer, true);
        // The JDK classes that may already be loaded are instrumented again.
        List<Class<?>> loaded = new ArrayList<>();
        for (Class<?> c : inst.getAllLoadedClasses()) {
            if (transformer.isJdkTarget(c.getName().replace('.', '/'))) loaded.add(c);
        }
        if (!loaded.isEmpty()) {
            try {
                inst.retransformClasses(loaded.toArray(new Class<?>[0]));
            } catch (UnmodifiableClassException | RuntimeException e) {
                HookLog.line("cannot instrument the loaded " + loaded + ": " + e);
            }
        }
    }
}
