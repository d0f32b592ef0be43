package qwhooks.agent;

import java.io.ByteArrayOutputStream;
import java.io.File;
import java.io.IOException;
import java.io.InputStream;
import java.lang.instrument.Instrumentation;
import java.lang.reflect.Method;
import java.net.URL;
import java.util.jar.JarFile;
import java.util.zip.ZipEntry;

/**
 * The recording hooks' agent (-javaagent:qwhooks.jar), and the only class
 * of it that the application's class loader sees. The bridge (package
 * qwhooks, qwhooks-rt.jar beside this jar) is on the boot class path
 * (Boot-Class-Path of the manifest): it is what instrumented code calls.
 * Everything else (the recording, the sender, the transformer and its ASM,
 * relocated into the hooks' package) lies in this jar as resources
 * "inst/NAME.classdata", which an instance of this class loads, privately:
 * its parent is the platform class loader (the boot loader on Java 8), so
 * it sees the JDK and the bridge, and the application sees none of it.
 *
 * A fault here never stops the application: it is reported, and the VM
 * runs unrecorded.
 */
public final class Premain extends ClassLoader {
    private static final String PREFIX = "inst/";
    private static final String SUFFIX = ".classdata";
    private static final String CORE = "qwhooks.core.Agent";

    private final JarFile jar;

    private Premain(ClassLoader parent, JarFile jar) {
        super(parent);
        this.jar = jar;
    }

    public static void premain(String args, Instrumentation inst) {
        try {
            File file = ownJar();
            Premain loader = new Premain(platformLoader(), new JarFile(file));
            Class<?> core = Class.forName(CORE, true, loader);
            Method start = core.getMethod("start", String.class, Instrumentation.class);
            start.invoke(null, args, inst);
        } catch (Throwable e) {
            System.err.println("qwhooks: the recording hooks cannot start, the application runs unrecorded: " + e);
        }
    }

    private static File ownJar() throws Exception {
        URL url = Premain.class.getProtectionDomain().getCodeSource().getLocation();
        return new File(url.toURI());
    }

    /** The platform class loader (Java 9 and later), else null: the boot loader. */
    private static ClassLoader platformLoader() {
        try {
            return (ClassLoader) ClassLoader.class.getMethod("getPlatformClassLoader").invoke(null);
        } catch (ReflectiveOperationException e) {
            return null;
        }
    }

    @Override
    protected Class<?> findClass(String name) throws ClassNotFoundException {
        ZipEntry entry = jar.getEntry(PREFIX + name.replace('.', '/') + SUFFIX);
        if (entry == null) throw new ClassNotFoundException(name);
        try (InputStream in = jar.getInputStream(entry)) {
            ByteArrayOutputStream bytes = new ByteArrayOutputStream();
            byte[] buffer = new byte[8192];
            for (int n; (n = in.read(buffer)) > 0;) bytes.write(buffer, 0, n);
            byte[] b = bytes.toByteArray();
            return defineClass(name, b, 0, b.length, Premain.class.getProtectionDomain());
        } catch (IOException e) {
            throw new ClassNotFoundException(name, e);
        }
    }
}
