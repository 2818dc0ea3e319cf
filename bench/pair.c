/* Paired wall-time runs: pair RUNS A B starts A and B alternately, RUNS times
 * each, in the current folder, with standard output on /dev/null, and prints
 * the median wall time of each, the median of the per-pair ratios B / A, and
 * the ratios at the lowest and the highest quarter, for their spread. */
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static double run(const char* program)
{
    struct timespec start;
    struct timespec end;
    clock_gettime(CLOCK_MONOTONIC, &start);
    pid_t pid = fork();
    if (pid == 0) {
        int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        execl(program, program, (char*)NULL);
        _exit(127);
    }
    int status;
    waitpid(pid, &status, 0);
    clock_gettime(CLOCK_MONOTONIC, &end);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        (void)fprintf(stderr, "%s failed\n", program);
        exit(1);
    }
    return (double)(end.tv_sec - start.tv_sec) + (double)(end.tv_nsec - start.tv_nsec) / 1e9;
}

static int by_value(const void* a, const void* b)
{
    const double x = *(const double*)a;
    const double y = *(const double*)b;
    return (x > y) - (x < y);
}

static double median(double* values, int count)
{
    qsort(values, (size_t)count, sizeof *values, by_value);
    return count % 2 ? values[count / 2] : (values[count / 2 - 1] + values[count / 2]) / 2;
}

int main(int argc, char** argv)
{
    if (argc != 4) {
        (void)fprintf(stderr, "usage: pair RUNS A B\n");
        return 2;
    }
    const int runs = (int)strtol(argv[1], NULL, 10);
    if (runs < 1) {
        (void)fprintf(stderr, "pair: RUNS must be a number from 1\n");
        return 2;
    }
    double* a = malloc(sizeof(double) * (size_t)runs);
    double* b = malloc(sizeof(double) * (size_t)runs);
    double* ratio = malloc(sizeof(double) * (size_t)runs);
    run(argv[2]);
    run(argv[3]);
    for (int i = 0; i < runs; ++i) {
        a[i] = run(argv[2]);
        b[i] = run(argv[3]);
        ratio[i] = b[i] / a[i];
    }
    const double middle = median(ratio, runs); /* sorts ratio */
    printf("%.2f ms %.2f ms %.3f %.3f %.3f\n", median(a, runs) * 1e3, median(b, runs) * 1e3, middle,
           ratio[runs / 4], ratio[(3 * runs) / 4]);
    return 0;
}
