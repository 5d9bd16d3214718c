/*
 * Holds the ready-made routines as constant tables and hands them out as a list or by id. The task
 * arrays come first, and kTemplates then ties them to their display texts through spans, so a
 * template refers to its tasks instead of owning a copy. The tables are built at compile time and
 * last as long as the program, which keeps the returned span and pointers valid throughout.
 */
#include "core/routine_templates.h"

namespace mirelo::core {
namespace {

// The categories in these arrays are ids from kRoutineSections; normalizeRoutineCategory would
// move an unknown one to afternoon. Hours keep two digits because sortTasks compares times as
// text.
constexpr std::array<RoutineTemplateTask, 5> k_morning_school{{
    {"07:00", "morning", "Levantar e abrir os estores"},
    {"07:10", "morning", "Higiene e vestir"},
    {"07:30", "morning", "Tomar o pequeno-almoço"},
    {"07:45", "school_work", "Confirmar mochila e material"},
    {"08:00", "school_work", "Sair de casa com tempo"},
}};
constexpr std::array<RoutineTemplateTask, 5> k_morning_work{{
    {"07:00", "morning", "Levantar e beber água"},
    {"07:10", "morning", "Higiene e vestir"},
    {"07:30", "morning", "Tomar o pequeno-almoço"},
    {"07:50", "school_work", "Rever as três prioridades do dia"},
    {"08:00", "school_work", "Preparar o espaço ou deslocação"},
}};
constexpr std::array<RoutineTemplateTask, 4> k_arrive_home{{
    {"17:00", "afternoon", "Guardar mochila, mala ou chaves"},
    {"17:05", "afternoon", "Beber água e fazer um lanche"},
    {"17:15", "afternoon", "Fazer uma pausa sem exigências"},
    {"17:35", "afternoon", "Confirmar o próximo compromisso"},
}};
// Tasks stand in clock order while the sections alternate. The first block runs 20 minutes from
// 17:10 to 17:30, the pause takes 5 to 17:35, and the second block has 25 until 18:00. sortTasks
// puts section before time, so it would place the 17:35 school_work task ahead of the 17:30
// afternoon pause.
constexpr std::array<RoutineTemplateTask, 6> k_study_breaks{{
    {"17:00", "school_work", "Preparar secretária e material"},
    {"17:05", "school_work", "Escolher a primeira tarefa"},
    {"17:10", "school_work", "Estudar durante 20 minutos"},
    {"17:30", "afternoon", "Fazer uma pausa de 5 minutos"},
    {"17:35", "school_work", "Completar o segundo bloco"},
    {"18:00", "afternoon", "Arrumar e confirmar o que ficou pendente"},
}};
constexpr std::array<RoutineTemplateTask, 5> k_prepare_sleep{{
    {"21:00", "night", "Reduzir luz e ecrãs"},
    {"21:10", "night", "Preparar roupa e objetos para amanhã"},
    {"21:20", "night", "Fazer a higiene"},
    {"21:35", "night", "Escolher uma atividade tranquila"},
    {"22:00", "night", "Deitar e fazer três respirações lentas"},
}};
// The steps span 20 minutes, 16:00 to 16:20, which fits the "10-30 minutos" given in kTemplates.
// Nothing links the two, so check that text by hand when a time moves.
constexpr std::array<RoutineTemplateTask, 5> k_overload_plan{{
    {"16:00", "afternoon", "Parar a atividade atual"},
    {"16:02", "afternoon", "Ir para um espaço com menos estímulos"},
    {"16:05", "afternoon", "Escolher água, silêncio ou objeto de conforto"},
    {"16:10", "afternoon", "Comunicar que preciso de tempo"},
    {"16:20", "afternoon", "Retomar apenas um passo simples"},
}};
// Work that starts at 10:05 and lasts 25 minutes ends at 10:30, when the next task begins. The
// title states the length too, so times and title must change together.
constexpr std::array<RoutineTemplateTask, 5> k_focus_25{{
    {"10:00", "school_work", "Definir uma tarefa concreta"},
    {"10:02", "school_work", "Remover distrações visíveis"},
    {"10:05", "school_work", "Trabalhar com temporizador durante 25 minutos"},
    {"10:30", "school_work", "Registar o que ficou concluído"},
    {"10:32", "afternoon", "Fazer uma pausa de 5 minutos"},
}};
constexpr std::array<RoutineTemplateTask, 5> k_weekend{{
    {"09:00", "morning", "Definir uma hora aproximada para levantar"},
    {"10:00", "morning", "Escolher uma tarefa necessária"},
    {"14:00", "afternoon", "Planear uma atividade agradável"},
    {"16:00", "afternoon", "Reservar tempo sem compromissos"},
    {"20:30", "night", "Preparar o dia seguinte"},
}};
constexpr std::array<RoutineTemplateTask, 5> k_appointment{{
    {"09:00", "morning", "Confirmar hora, local e transporte"},
    {"10:00", "school_work", "Escrever dúvidas ou temas importantes"},
    {"10:15", "school_work", "Preparar documentos e objetos de apoio"},
    {"14:30", "afternoon", "Chegar com margem de tempo"},
    {"16:00", "afternoon", "Fazer uma pausa depois da consulta"},
}};
// Clock order and section order agree here, from morning to night, so sortTasks keeps this
// sequence.
constexpr std::array<RoutineTemplateTask, 5> k_family_week{{
    {"10:00", "morning", "Rever escola, trabalho e consultas"},
    {"10:05", "school_work", "Distribuir tarefas essenciais"},
    {"10:10", "school_work", "Identificar dias com maior exigência"},
    {"10:15", "afternoon", "Planear refeições e deslocações"},
    {"10:20", "night", "Reservar pausas e tempo em família"},
}};

// Fields are filled by position, and the first six are all plain strings, so a swapped pair
// compiles unnoticed. Keep the 10 in step with the entries: one too many fails to compile, one too
// few leaves a last template with null texts and no tasks.
constexpr std::array<RoutineTemplate, 10> kTemplates{{
    {"morning_school", "Rotina da manhã antes da escola",
     "Uma sequência previsível para reduzir decisões e facilitar a saída de casa.",
     "Criança e adolescente", "45-60 minutos", "Rotina e autonomia", k_morning_school},
    {"morning_work", "Rotina da manhã antes do trabalho",
     "Organiza o início do dia e protege tempo para as prioridades essenciais.", "Adulto",
     "45-75 minutos", "Organização e foco", k_morning_work},
    {"arrive_home", "Chegar a casa e reorganizar",
     "Ajuda a fazer a transição, recuperar energia e preparar o resto do dia.",
     "Criança, adolescente e adulto", "30-45 minutos", "Transição e regulação", k_arrive_home},
    {"study_breaks", "Estudo/TPC com pausas",
     "Divide o trabalho em blocos curtos e inclui pausas planeadas.", "Criança e adolescente",
     "60-90 minutos", "Estudo e foco", k_study_breaks},
    {"prepare_sleep", "Preparar para dormir",
     "Cria sinais consistentes para reduzir o ritmo e facilitar o descanso.",
     "Criança, adolescente e adulto", "45-60 minutos", "Sono e calma", k_prepare_sleep},
    {"overload_plan", "Plano para momentos de sobrecarga",
     "Uma sequência curta para reduzir estímulos, exigências e recuperar segurança.",
     "Criança, adolescente e adulto", "10-30 minutos", "Regulação emocional", k_overload_plan},
    {"focus_25", "Plano de foco de 25 minutos",
     "Estrutura uma sessão breve de trabalho com objetivo definido e pausa.",
     "Adolescente e adulto", "35 minutos", "Foco e função executiva", k_focus_25},
    {"weekend", "Rotina de fim de semana",
     "Mantém alguma previsibilidade sem retirar flexibilidade ao tempo livre.",
     "Criança, adolescente e adulto", "Ao longo do dia", "Equilíbrio e autonomia", k_weekend},
    {"appointment", "Rotina para consulta/terapia",
     "Prepara informação, deslocação e recuperação antes e depois da consulta.",
     "Criança, adolescente, adulto e família", "60-120 minutos",
     "Preparação e redução da ansiedade", k_appointment},
    {"family_week", "Plano familiar semanal",
     "Torna compromissos, responsabilidades e momentos de descanso visíveis para todos.",
     "Família/cuidador", "20-30 minutos por semana", "Organização familiar", k_family_week},
}};

}  // namespace

std::span<const RoutineTemplate> routineTemplates() {
    // Converts to a view of the table without copying it.
    return kTemplates;
}

const RoutineTemplate* findRoutineTemplate(const QString& id) {
    for (const RoutineTemplate& routineTemplate : kTemplates) {
        // The match is exact, including case, and the first hit wins, so ids must stay unique.
        // Latin-1 is enough for these ASCII ids, while the display texts hold accents and have to
        // be read as UTF-8.
        if (id == QLatin1String(routineTemplate.id)) {
            return &routineTemplate;
        }
    }
    // An unknown id ends here, so callers must check for null.
    return nullptr;
}

}  // namespace mirelo::core
