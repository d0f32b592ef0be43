import java.io.ByteArrayOutputStream;
import java.io.File;
import java.io.IOException;
import java.io.InputStream;
import java.nio.file.Files;
import java.util.ArrayList;
import java.util.Enumeration;
import java.util.List;
import java.util.jar.JarEntry;
import java.util.jar.JarFile;

import org.objectweb.asm.ClassReader;
import org.objectweb.asm.ClassWriter;
import org.objectweb.asm.commons.ClassRemapper;
import org.objectweb.asm.commons.Remapper;

/**
 * Build tool: stores the classes of the hooks' core and of ASM as the
 * private resources of qwhooks.jar. Every class file of the inputs (jars,
 * or folders of class files) is rewritten with ASM's package moved into the
 * hooks' own (org/objectweb/asm/ to qwhooks/core/asm/) and written as
 * OUT/inst/NAME.classdata. Module descriptors and other files are left out.
 *
 *   java Relocate OUT INPUT...
 */
public final class Relocate {
    private static final String FROM = "org/objectweb/asm/";
    private static final String TO = "qwhooks/core/asm/";

    private Relocate() {}

    public static void main(String[] args) throws IOException {
        File out = new File(args[0], "inst");
        int n = 0;
        for (int i = 1; i < args.length; i++) {
            File input = new File(args[i]);
            if (input.isDirectory()) {
                for (File f : classFiles(input, new ArrayList<File>())) n += write(out, Files.readAllBytes(f.toPath()));
            } else {
                try (JarFile jar = new JarFile(input)) {
                    for (Enumeration<JarEntry> e = jar.entries(); e.hasMoreElements();) {
                        JarEntry entry = e.nextElement();
                        String name = entry.getName();
                        if (!name.endsWith(".class") || name.endsWith("module-info.class")) continue;
                        try (InputStream in = jar.getInputStream(entry)) {
                            n += write(out, readAll(in));
                        }
                    }
                }
            }
        }
        if (n == 0) throw new IOException("no class files in the inputs");
    }

    private static List<File> classFiles(File dir, List<File> into) {
        File[] files = dir.listFiles();
        if (files == null) return into;
        for (File f : files) {
            if (f.isDirectory()) classFiles(f, into);
            else if (f.getName().endsWith(".class") && !f.getName().equals("module-info.class")) into.add(f);
        }
        return into;
    }

    private static byte[] readAll(InputStream in) throws IOException {
        ByteArrayOutputStream b = new ByteArrayOutputStream();
        byte[] buffer = new byte[8192];
        for (int n; (n = in.read(buffer)) > 0;) b.write(buffer, 0, n);
        return b.toByteArray();
    }

    private static int write(File out, byte[] bytes) throws IOException {
        ClassReader reader = new ClassReader(bytes);
        ClassWriter writer = new ClassWriter(0);
        reader.accept(new ClassRemapper(writer, new Remapper() {
            @Override
            public String map(String internalName) {
                return internalName.startsWith(FROM) ? TO + internalName.substring(FROM.length()) : internalName;
            }
        }), 0);
        String name = reader.getClassName();
        name = name.startsWith(FROM) ? TO + name.substring(FROM.length()) : name;
        File file = new File(out, name + ".classdata");
        file.getParentFile().mkdirs();
        Files.write(file.toPath(), writer.toByteArray());
        return 1;
    }
}
