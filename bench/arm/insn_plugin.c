/* A counting plugin for qemu's user-mode emulator (its TCG plugin interface,
 * version 1 as in qemu 7.2): counts the guest instructions executed between
 * an address and the next of up to eight others, e.g. from a function's
 * entry to the instruction after any of its calls, over every passage. Debian's qemu ships no plugins, so this one
 * declares the few interface functions it uses itself.
 *
 * Use: qemu-arm -plugin ./insn_plugin.so,on=0xADDR,off=0xADDR[,off=...] prog args
 * or without on and off to count only all instructions.
 * Prints at exit: passages, instructions inside them, all instructions. With
 * out=FILE it also rewrites that line into FILE every 20 ms, for a program
 * stopped by a signal (qemu then ends without the plugin's exit report). With
 * each=FILE it writes every passage's own count into FILE, one line each. */
#include <inttypes.h>
#include <pthread.h>
#include <stddef.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

typedef uint64_t qemu_plugin_id_t;
typedef struct qemu_info_t qemu_info_t;
struct qemu_plugin_tb;
struct qemu_plugin_insn;
enum qemu_plugin_cb_flags { QEMU_PLUGIN_CB_NO_REGS, QEMU_PLUGIN_CB_R_REGS, QEMU_PLUGIN_CB_RW_REGS };
enum qemu_plugin_op { QEMU_PLUGIN_INLINE_ADD_U64 };
typedef void (*qemu_plugin_vcpu_tb_trans_cb_t)(qemu_plugin_id_t id, struct qemu_plugin_tb *tb);
typedef void (*qemu_plugin_vcpu_udata_cb_t)(unsigned int vcpu_index, void *userdata);
typedef void (*qemu_plugin_udata_cb_t)(qemu_plugin_id_t id, void *userdata);

void qemu_plugin_register_vcpu_tb_trans_cb(qemu_plugin_id_t id, qemu_plugin_vcpu_tb_trans_cb_t cb);
size_t qemu_plugin_tb_n_insns(const struct qemu_plugin_tb *tb);
struct qemu_plugin_insn *qemu_plugin_tb_get_insn(const struct qemu_plugin_tb *tb, size_t idx);
uint64_t qemu_plugin_insn_vaddr(const struct qemu_plugin_insn *insn);
void qemu_plugin_register_vcpu_insn_exec_inline(struct qemu_plugin_insn *insn, enum qemu_plugin_op op,
                                                void *ptr, uint64_t imm);
void qemu_plugin_register_vcpu_insn_exec_cb(struct qemu_plugin_insn *insn, qemu_plugin_vcpu_udata_cb_t cb,
                                            enum qemu_plugin_cb_flags flags, void *userdata);
void qemu_plugin_register_atexit_cb(qemu_plugin_id_t id, qemu_plugin_udata_cb_t cb, void *userdata);
void qemu_plugin_outs(const char *string);

__attribute__((visibility("default"))) int qemu_plugin_version = 1;

enum { max_offs = 8 };
static uint64_t on_addr, off_addrs[max_offs];
static int off_count;
static uint64_t total;      /* every instruction executed (one guest thread counted) */
static uint64_t mark;       /* total at the last "on" */
static uint64_t inside;     /* instructions between "on" and "off", summed */
static uint64_t passages;   /* completed on..off passages */
static int open_passage;
static FILE *each_file; /* each=FILE: one line per passage */

static void on_hit(unsigned int vcpu, void *data) {
  (void)vcpu, (void)data;
  mark = total;
  open_passage = 1;
}

static void off_hit(unsigned int vcpu, void *data) {
  (void)vcpu, (void)data;
  if (!open_passage) return;
  inside += total - mark;
  passages++;
  if (each_file) fprintf(each_file, "%" PRIu64 "\n", total - mark);
  open_passage = 0;
}

static void translated(qemu_plugin_id_t id, struct qemu_plugin_tb *tb) {
  (void)id;
  size_t n = qemu_plugin_tb_n_insns(tb);
  for (size_t i = 0; i < n; i++) {
    struct qemu_plugin_insn *insn = qemu_plugin_tb_get_insn(tb, i);
    uint64_t at = qemu_plugin_insn_vaddr(insn);
    /* The marks are taken before the instruction's own count is added. */
    if (on_addr && at == on_addr) qemu_plugin_register_vcpu_insn_exec_cb(insn, on_hit, QEMU_PLUGIN_CB_NO_REGS, NULL);
    for (int k = 0; k < off_count; k++)
      if (at == off_addrs[k]) qemu_plugin_register_vcpu_insn_exec_cb(insn, off_hit, QEMU_PLUGIN_CB_NO_REGS, NULL);
    qemu_plugin_register_vcpu_insn_exec_inline(insn, QEMU_PLUGIN_INLINE_ADD_U64, &total, 1);
  }
}

static void report(char *line, size_t size) {
  snprintf(line, size, "insn-count: passages %" PRIu64 " inside %" PRIu64 " total %" PRIu64 "\n",
           passages, inside, total);
}

static char out_path[4096];

static void *write_often(void *unused) {
  (void)unused;
  char line[200], part[4200];
  snprintf(part, sizeof part, "%s.part", out_path);
  for (;;) {
    struct timespec pause = {0, 20 * 1000 * 1000};
    nanosleep(&pause, NULL);
    report(line, sizeof line);
    FILE *f = fopen(part, "w");
    if (!f) continue;
    fputs(line, f);
    if (fclose(f) == 0) rename(part, out_path);
  }
  return NULL;
}

static void at_exit(qemu_plugin_id_t id, void *data) {
  (void)id, (void)data;
  if (each_file) fclose(each_file);
  char line[200];
  report(line, sizeof line);
  qemu_plugin_outs(line);
}

__attribute__((visibility("default"))) int qemu_plugin_install(qemu_plugin_id_t id, const qemu_info_t *info,
                                                              int argc, char **argv) {
  (void)info;
  for (int i = 0; i < argc; i++) {
    if (strncmp(argv[i], "on=", 3) == 0) on_addr = strtoull(argv[i] + 3, NULL, 0);
    if (strncmp(argv[i], "off=", 4) == 0 && off_count < max_offs)
      off_addrs[off_count++] = strtoull(argv[i] + 4, NULL, 0);
    if (strncmp(argv[i], "out=", 4) == 0) snprintf(out_path, sizeof out_path, "%s", argv[i] + 4);
    if (strncmp(argv[i], "each=", 5) == 0 && !(each_file = fopen(argv[i] + 5, "w"))) {
      fprintf(stderr, "insn_plugin: cannot write %s\n", argv[i] + 5);
      return -1;
    }
  }
  if (!on_addr != !off_count) {
    fprintf(stderr, "insn_plugin: give both on=ADDR and off=ADDR, or neither\n");
    return -1;
  }
  qemu_plugin_register_vcpu_tb_trans_cb(id, translated);
  qemu_plugin_register_atexit_cb(id, at_exit, NULL);
  pthread_t writer;
  if (out_path[0] && pthread_create(&writer, NULL, write_often, NULL) != 0) return -1;
  return 0;
}
